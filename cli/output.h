// Buffered standard output that hands over whole lines, so that the lines before an error stay
// written and the one it stopped in does not.
#pragma once

#include <string>
#include <string_view>

namespace segcode::cli {

/// Collects output and writes it to a file descriptor in large pieces.
class Output {
public:
  explicit Output(int fd);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() = default;

  /// The buffer to append to; call LineDone() after each complete line.
  std::string& buffer() { return buffer_; }
  /// Marks the end of a complete line (or text) at the buffer's end; writes out when full.
  void LineDone() {
    complete_ = buffer_.size();
    if (buffer_.size() >= kChunk) {
      WriteComplete();
    }
  }
  /// Writes out every complete line, as before waiting for more input.
  void WriteComplete();
  /// Throws away what follows the last complete line.
  void DropPartial() { buffer_.resize(complete_); }
  /// Writes out everything.
  void Flush();

private:
  static constexpr std::size_t kChunk = 64 * 1024;
  void WriteAll(std::string_view data);

  int fd_;
  std::string buffer_;
  std::size_t complete_ = 0;
};

}  // namespace segcode::cli
