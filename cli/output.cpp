// Writing the buffered output with write(2), retried until all of it is out, or to a console; and
// the one line of a message on standard error.
#include "output.h"

#include <unistd.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstring>

#include "command.h"
#include "failure.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// The C run time of Windows reports a pipe whose reader has gone as EINVAL; it is what EPIPE says
// elsewhere.
int WriteError() {
#ifdef _WIN32
  // Both error values are read before any other call can change them; EINVAL alone does not prove
  // that the reader has gone.
  const DWORD error = GetLastError();
  if (errno == EINVAL && (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE)) {
    return EPIPE;
  }
#endif
  return errno;
}

}  // namespace

Output::Output(int fd) : fd_(fd), console_(Console::On(fd)) {}

// A complete line goes out together with the spilled start that belongs to it, and the incomplete
// rest stays for the next call. While holding_ is set nothing moves, not even to the temporary
// file.
void Output::WriteComplete() {
  if (holding_) {
    return;
  }
  if (complete_ == 0) {
    // Below 256 KiB an incomplete line stays in storage_. From there on all of it moves to held_,
    // and storage_ starts again with the line's next bytes.
    if (used_ >= kHold) {
      held_.Append(std::string_view(reinterpret_cast<const char*>(storage_.data()), used_));
      used_ = 0;
    }
    return;
  }
  WriteHeld();
  WriteAll(std::string_view(reinterpret_cast<const char*>(storage_.data()), complete_));
  // The ranges may overlap, hence memmove. With complete_ 100 and used_ 130, the last 30 bytes
  // move to the front and used_ becomes 30.
  std::memmove(storage_.data(), storage_.data() + complete_, used_ - complete_);
  used_ -= complete_;
  complete_ = 0;
}

void Output::WriteHeld() {
  // Reading back in pieces bounds the memory needed: 150 KiB goes out as 64, 64 and 22.
  for (std::uint64_t offset = 0; offset < held_.size();) {
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, held_.size() - offset));
    const std::span<const char> piece = held_.View(offset, count);
    WriteAll(std::string_view(piece.data(), piece.size()));
    offset += count;
  }
  held_.Clear();
}

void Output::Flush() {
  WriteHeld();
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
      throw DataError(std::string("cannot write standard output: ") + std::strerror(WriteError()));
    }
    // write(2) may take only part of the data, so the loop goes on with the rest.
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool TryFlush(Output& out) {
  try {
    out.Flush();
    return true;
  } catch (const DataError&) {
    return false;
  }
}

void Complain(std::string_view message, bool named) {
  Output err(STDERR_FILENO);
  err.Append((named ? std::string(kProgram) + ": " : std::string()) + EscapedText(message) + "\n");
  TryFlush(err);
}

}  // namespace segcode::cli
