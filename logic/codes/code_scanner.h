// Codes taken out of text pasted from firmware as it stands: C and C++ arrays, Arduino's binary
// constants, Python lists, tuples and dicts, assembler data and segcode-cli's own formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace segcode {

/// Reads pasted source as it comes, in pieces split anywhere, and keeps what spans lines (a block
/// comment, a Python triple-quoted string), so that input can be read as it comes. The codes and
/// the error are the same however the text is split.
///
/// Every number is a code of the width the scanner is given, written 0x3F, 0X3F, 0b00111111,
/// B00111111 (Arduino), 63, 3Fh or $3F (assemblers), with C's U, L, UL and ULL suffixes in either
/// case. The words around them are passed over: comments (/* */, //, # and, where it starts a line,
/// follows a label or follows a data directive, ;), string and character literals, names, types,
/// keywords, labels, directives other than #define, array sizes such as [16], dict keys such as the
/// 0 in {0: 0x3F}, and the heading of a common-output line (a line that starts with one of the
/// heading words the scanner is given). A token that starts like a number but is not a code (3F,
/// 0xGG, 1e3, 256) is an error; so is an octal literal whose value C reads otherwise than a person
/// does (077 is 63 to C), and the message names both readings.
class CodeScanner {
public:
  /// A scanner of codes of up to `width` bits (a byte unless given) that passes over the heading
  /// of a line starting with one of `headingWords`, which must outlive it.
  explicit CodeScanner(std::span<const std::string_view> headingWords = {}, std::size_t width = 8)
      : headingWords_(headingWords), width_(width) {}

  /// What the codes go to.
  class Sink {
  public:
    Sink() = default;
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    virtual ~Sink() = default;
    /// The next code, in the order of the text.
    virtual void OnCode(std::uint32_t code) = 0;
    /// The end of a line of the text: at every "\n", and at the end of a last line that has none.
    virtual void OnLineEnd() = 0;
  };

  /// Reads the next piece. Returns false at the first text that is no code (see error()); the
  /// codes before it have gone to the sink, and nothing more may be fed.
  bool Feed(std::string_view piece, Sink& sink);
  /// Ends the text and its last line. Returns false as Feed() does.
  bool Finish(Sink& sink);
  /// Why Feed() or Finish() returned false, naming the text and its place: "'3F' (line 2, column
  /// 7) is not a code: hexadecimal codes start with 0x, as in 0x3F". Lines and columns count from
  /// 1; a column counts characters, not bytes.
  [[nodiscard]] const std::string& error() const { return error_; }

private:
  // A line longer than this is read in parts cut after a space or comma, so that memory stays
  // the same whatever the line's length.
  static constexpr std::size_t kLongestPart = std::size_t{64} * 1024;
  // Longer than any code is written; a longer token is named by its start.
  static constexpr std::size_t kLongestCode = 64;
  static constexpr std::size_t kShownOfLongCode = 16;

  enum class Span : std::uint8_t { None, BlockComment, TripleDouble, TripleSingle };

  // Reads `line`, the current line or a part of it; `ends` when the line ends after it.
  bool ScanPart(std::string_view line, bool ends, Sink& sink);
  void StartLine();

  std::string pending_;
  std::string error_;
  Span span_ = Span::None;
  std::uint64_t line_ = 1;
  // The characters of the line before the part being read.
  std::uint64_t columnBase_ = 0;
  // What is known of the line so far.
  bool lineUsed_ = false;
  std::span<const std::string_view> headingWords_;
  std::size_t width_;
  bool first_ = true;
  bool comment_ = false;
  bool heading_ = false;
  bool assembler_ = false;
  bool directiveMayFollow_ = true;
  bool subscript_ = false;
};

}  // namespace segcode
