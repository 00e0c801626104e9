// Codes read out of a stream of text, such as a table pasted into standard input, a piece at a
// time and in the same memory whatever the stream's length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace segcode {

/// Reads codes (0x3F, 0b00111111, 63) separated as SplitCodeList() separates them, with the line
/// and column of the first text that is no code. Lines and columns count from 1; a column counts
/// characters, not bytes.
///
/// The text may come in pieces split anywhere, even inside a code or a UTF-8 character; whoever
/// reads a stream hands it over a line at a time (a piece ends at a "\n" or where the reader's
/// buffer ended), so that a scanner with more state, such as comments that span lines, sees the
/// same pieces.
class CodeScanner {
public:
  /// What the codes go to.
  class Sink {
  public:
    Sink() = default;
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    virtual ~Sink() = default;
    /// The next code, in the order of the text.
    virtual void OnCode(std::uint8_t code) = 0;
    /// The end of a line of the text: at every "\n", and at the end of a last line that has none.
    virtual void OnLineEnd() = 0;
  };

  /// Reads the next piece. Returns false at the first text that is no code (see error()); the
  /// codes before it have gone to the sink, and nothing more may be fed.
  bool Feed(std::string_view piece, Sink& sink);
  /// Ends the text: reads a code it ended in and ends its last line. Returns false as Feed() does.
  bool Finish(Sink& sink);
  /// Why Feed() or Finish() returned false, naming the text and its place.
  [[nodiscard]] const std::string& error() const { return error_; }

private:
  // Longer than any code is written; a longer text is named by its start.
  static constexpr std::size_t kLongestCode = 64;

  bool EndToken(Sink& sink);

  std::array<char, kLongestCode> token_{};
  std::size_t tokenSize_ = 0;
  bool inToken_ = false;
  bool lineUsed_ = false;
  std::uint64_t tokenLine_ = 0;
  std::uint64_t tokenColumn_ = 0;
  std::uint64_t line_ = 1;
  std::uint64_t column_ = 0;
  std::string error_;
};

}  // namespace segcode
