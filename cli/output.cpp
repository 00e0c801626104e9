// Writing the buffered output with write(2), retried until all of it is out, or to a console.
#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "failure.h"

namespace segcode::cli {

Output::Output(int fd) : fd_(fd), console_(Console::On(fd)) {}

void Output::WriteComplete() {
  const std::size_t ready = complete_ == 0 && used_ >= kChunk ? used_ : complete_;
  if (ready == 0) {
    return;
  }
  WriteAll(std::string_view(reinterpret_cast<const char*>(storage_.data()), ready));
  std::memmove(storage_.data(), storage_.data() + ready, used_ - ready);
  used_ -= ready;
  complete_ -= std::min(complete_, ready);
}

void Output::Flush() {
  WriteAll(std::string_view(reinterpret_cast<const char*>(storage_.data()), used_));
  used_ = 0;
  complete_ = 0;
  if (console_ && !console_->Finish()) {
    throw DataError("cannot write standard output: the console refused the text");
  }
}

void Output::WriteAll(std::string_view data) const {
  if (console_) {
    if (!console_->Write(data)) {
      throw DataError("cannot write standard output: the console refused the text");
    }
    return;
  }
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
