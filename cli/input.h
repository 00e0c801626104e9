// Standard input read in large pieces with read(2).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace segcode::cli {

/// Reads a file descriptor piece by piece; memory stays the same whatever the input's size.
class Input {
public:
  explicit Input(int fd) : fd_(fd) {}
  /// The next piece, empty at the end of the input. Throws DataError when reading fails.
  std::string_view Read();

private:
  int fd_;
  std::array<char, std::size_t{64} * 1024> buffer_{};
};

}  // namespace segcode::cli
