// Writing the buffered output with write(2), retried until all of it is out.
#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "failure.h"

namespace segcode::cli {

Output::Output(int fd) : fd_(fd) { buffer_.reserve(2 * kChunk); }

void Output::WriteComplete() {
  // One text longer than the buffer cannot wait for its end: it goes out as it is.
  const std::size_t ready = complete_ == 0 && buffer_.size() >= kChunk ? buffer_.size() : complete_;
  if (ready == 0) {
    return;
  }
  WriteAll(std::string_view(buffer_).substr(0, ready));
  buffer_.erase(0, ready);
  complete_ -= std::min(complete_, ready);
}

void Output::Flush() {
  WriteAll(buffer_);
  buffer_.clear();
  complete_ = 0;
}

void Output::WriteAll(std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd_, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw DataError(std::string("cannot write standard output: ") + std::strerror(errno));
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace segcode::cli
