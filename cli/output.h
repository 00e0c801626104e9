// Buffered standard output that hands over whole lines, so that the lines before an error stay
// written and the one it stopped in does not.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "console.h"
#include "spill_buffer.h"

namespace segcode::cli {

/// Collects output and writes it to a file descriptor in large pieces (to a Windows console as
/// text). Only whole lines go out before Flush(): a line longer than the buffer waits in a
/// temporary file until it ends.
class Output {
public:
  explicit Output(int fd);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() = default;

  /// Appends text; call LineDone() after each complete line.
  void Append(std::string_view text) {
    std::memcpy(Reserve(text.size()), text.data(), text.size());
    used_ += text.size();
  }
  /// Room for `size` more bytes at the end, to be written in place and then committed. The bytes
  /// are char8_t so that the compiler knows writing them changes no other variable, and keeps
  /// the writer's state in registers.
  char8_t* Reserve(std::size_t size) {
    if (storage_.size() < used_ + size) {
      storage_.resize(std::max(2 * storage_.size(), used_ + size));
    }
    return storage_.data() + used_;
  }
  /// Takes the bytes written in place up to `end`.
  void Commit(const char8_t* end) { used_ = static_cast<std::size_t>(end - storage_.data()); }
  /// Marks the end of a complete line (or of output that may go out as it is, such as the part of
  /// a line that is known to be good).
  void LineDone() { complete_ = used_; }
  /// Writes out every complete line, as before waiting for more input; moves a long incomplete
  /// line to the temporary file.
  void WriteComplete();
  /// As WriteComplete(), but only once a buffer's worth is waiting: for output made in large
  /// amounts between two reads.
  void WriteCompleteIfFull() {
    if (complete_ >= kChunk || used_ - complete_ >= kHold) {
      WriteComplete();
    }
  }
  /// Keeps everything until Flush() or Discard(): for output that comes out whole or not at all.
  void HoldEverything() { holding_ = true; }
  /// Throws away what follows the last complete line.
  void DropPartial() {
    used_ = complete_;
    held_.Clear();
  }
  /// Throws away everything not yet written.
  void Discard() {
    used_ = 0;
    complete_ = 0;
    held_.Clear();
  }
  /// Writes out everything.
  void Flush();

private:
  static constexpr std::size_t kChunk = std::size_t{64} * 1024;
  // How much of an incomplete line waits in memory before it goes to the temporary file.
  static constexpr std::size_t kHold = std::size_t{256} * 1024;
  void WriteHeld();
  void WriteAll(std::string_view data) const;

  int fd_;
  std::unique_ptr<Console> console_;
  // Written up to used_; its size is only the room there is.
  std::u8string storage_;
  std::size_t used_ = 0;
  std::size_t complete_ = 0;
  // The start of the incomplete line, when it was too long for memory; it comes before storage_.
  SpillBuffer held_{0};
  bool holding_ = false;
};

/// Flushes what is left for the last words of a run, which have nowhere to report that they could
/// not be written; says whether they were.
bool TryFlush(Output& out);

/// One line on standard error, through the console when there is one so that a quoted argument
/// shows as it was typed; the program's name starts it unless it is a hint that follows a message.
/// Whatever the message holds, it stays one line of valid UTF-8.
void Complain(std::string_view message, bool named = true);

}  // namespace segcode::cli
