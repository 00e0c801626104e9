// Standard input read in large pieces with read(2), or from a console.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "console.h"

namespace segcode::cli {

/// Reads a file descriptor piece by piece; memory stays the same whatever the input's size.
class Input {
public:
  explicit Input(int fd) : fd_(fd), console_(Console::On(fd)) {}
  /// The next piece, empty at the end of the input. Throws DataError when reading fails.
  std::string_view Read();
  /// The input up to its end or to one byte past `most`, whichever comes first: enough to tell an
  /// input larger than `most` without reading what may never end. Throws DataError as Read().
  std::string ReadAtMost(std::size_t most);

private:
  int fd_;
  std::unique_ptr<Console> console_;
  std::array<char, std::size_t{64} * 1024> buffer_{};
};

}  // namespace segcode::cli
