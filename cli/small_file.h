// The files an option names, which are small (a board description, a character map): read at
// most a little past the size they can have, so that a device without end (/dev/zero) is refused
// rather than read until memory runs out, and a directory is named as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace segcode::cli {

/// What reading a small file gave.
struct SmallFile {
  enum class Status : std::uint8_t {
    /// `bytes` holds the file, or its first `most` bytes and one more when it is larger.
    Read,
    /// There is no such file, or it cannot be opened.
    Unreadable,
    /// It is a directory.
    Directory,
  };
  Status status;
  std::string bytes;
};

/// Reads the file at `path` (UTF-8), `most` bytes of it and one more at most.
SmallFile ReadSmallFile(const std::string& path, std::size_t most);

}  // namespace segcode::cli
