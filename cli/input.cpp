// Reading standard input with read(2), retried when a signal interrupts it, or from a console.
#include "input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "failure.h"

namespace segcode::cli {

// Hands out each piece as a view into buffer_, which the next call overwrites, so a caller must
// use or copy a piece before reading again; ReadAtMost copies into its own string.
std::string_view Input::Read() {
  if (console_) {
    const std::ptrdiff_t got = console_->Read(buffer_);
    if (got < 0) {
      throw DataError("cannot read standard input: the console failed");
    }
    return {buffer_.data(), static_cast<std::size_t>(got)};
  }
  while (true) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got >= 0) {
      return {buffer_.data(), static_cast<std::size_t>(got)};
    }
    if (errno != EINTR) {
      throw DataError(std::string("cannot read standard input: ") + std::strerror(errno));
    }
  }
}

std::string Input::ReadAtMost(std::size_t most) {
  std::string bytes;
  while (bytes.size() <= most) {
    const std::string_view piece = Read();
    if (piece.empty()) {
      break;
    }
    // With `most` 10 and 8 bytes held, at most 3 more are taken: the result stops at 11, which
    // also ends the loop.
    bytes += piece.substr(0, most + 1 - bytes.size());
  }
  return bytes;
}

}  // namespace segcode::cli
