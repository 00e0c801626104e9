// Codes taken out of text pasted from firmware as it stands: C and C++ arrays, Arduino's binary
// constants, Python lists, tuples, dicts and bytes, assembler data and segcode-cli's own formats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace segcode {

/// Reads pasted source as it comes, in pieces split anywhere, and keeps what spans lines (a block
/// comment, a Python triple-quoted string), so that input can be read as it comes. The codes and
/// the error depend on the text alone, never on how it is split or how long its lines are, and
/// the scanner holds no more than a few kilobytes whatever it reads.
///
/// Every number is a code of the width the scanner is given, written 0x3F, 0X3F, 0b00111111,
/// B00111111 (Arduino), 63, 3Fh, $3F or 00111111b (assemblers), with C's U, L, UL and ULL suffixes
/// in either case and C++'s digit separators (0b0011'1111). Each byte of a Python bytes literal
/// (b'\x3F\x06') is a code; so is the operand of a PIC RETLW, which may also be written
/// B'00111111', H'3F', D'63' or O'77'; each word of AVR's .dw is two byte codes, its low byte
/// first, or one wider code. The words around them are passed over: a UTF-8 byte-order mark at the
/// start, comments (/* */, //, # and, where it starts a line, follows a label or follows a data
/// directive, ;), string and character literals, names, types, keywords, labels, directives other
/// than #define (and a # comment that only looks like one, as in "# define the 8 codes"), the
/// operands of PIC instructions other than RETLW, array sizes such as [16], designated indexes such
/// as [0] =, template arguments such as <uint8_t, 2>, dict keys such as the 0 in {0: 0x3F}, and the
/// heading of segcode-cli's common-output line (one of the heading words the scanner is given, the
/// characters and the wiring: "共阴0-F dp-a ").
///
/// A token that starts like a number but is not a code (3F, 0xGG, 1e3, 256) is an error; so is an
/// octal literal whose value C reads otherwise than a person does (077 is 63 to C), and the message
/// names both readings; so are a string left open at the end of its line and a comment or
/// triple-quoted string left open at the end of the text.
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
  // Longer than any code is written; a longer token is named by its start.
  static constexpr std::size_t kLongestCode = 64;
  static constexpr std::size_t kShownOfLongCode = 16;
  // The longest word whose spelling matters: an Arduino binary constant, B and eight digits.
  static constexpr std::size_t kLongestWord = 9;
  // A common-output heading is held until its end shows; one longer than this is read as text.
  static constexpr std::size_t kLongestHeading = std::size_t{4} * 1024;

  // Where the reading is: each mode reads the next byte in its own way. A mode that must see the
  // next byte to know what the last ones were holds them in its few members below.
  enum class Mode : std::uint8_t {
    Start,             // the first bytes of the text, which may be a byte-order mark
    Code,              // between tokens
    Heading,           // a line that starts with a heading word, held until its heading ends
    Slash,             // after a '/' that may start a comment
    LineComment,       // the rest of the line is no code
    BlockComment,      // inside /* */
    Triple,            // inside a triple-quoted string
    Quote,             // after an opening quote, which a second may make empty or triple
    TwoQuotes,         // after two opening quotes
    Literal,           // inside a string or character literal
    Bytes,             // inside a Python bytes literal, whose every byte is a code
    Radix,             // inside an assembler's B'...', H'...', D'...' or O'...'
    Number,            // inside a number
    NumberQuote,       // after a quote inside a number: a digit separator or the number's end
    AfterNumber,       // after a number, until the next byte says whether it is a code
    NumberColon,       // after a number and a colon: a dict's key, unless a second colon follows
    NumberDash,        // after the first number of a #define and a dash
    Word,              // inside a name, keyword or directive
    AfterWord,         // after a word, until the next byte says whether it is a label
    WordColon,         // after a word and a colon
    Less,              // after a word and a '<' that may open template arguments
    Template,          // inside template arguments
    Subscript,         // inside an array's size
    Bracket,           // after a '[' that may hold a designated index
    BracketClose,      // after a '[', a number and ']'
    BracketEquals,     // after a '[', a number, ']' and '='
    Hash,              // after a '#' that starts a line
    HashWord,          // in the word after it
    DefineSpace,       // after #define
    DefineName,        // in the macro's name
    DefineParameters,  // in the macro's parameters
    Minus,             // after a '-' that may start a negative number
    Dollar,            // after a '$' that may start an assembler's hexadecimal number
  };
  // What a mode did with a byte: took it, leaves it to the mode it changed to, or stopped.
  enum class Step : std::uint8_t { Next, Again, Stop };
  enum class Escape : std::uint8_t { None, Backslash, Raw, Hex, Octal };

  bool Scan(std::string_view text, Sink& sink);
  // The end of the run of bytes at `i` that the mode reads alike; `i` where there is none.
  std::size_t FastRun(std::string_view text, std::size_t i);
  // The characters of `run`, which a column counts.
  static std::uint64_t Characters(std::string_view run);
  // Whether the byte after a number and its spaces may make it no code.
  [[nodiscard]] bool DecidesNumber(char c) const;
  bool Byte(char c, Sink& sink);
  Step Advance(char c, Sink& sink);
  Step Code(char c);
  Step InHeading(char c, Sink& sink);
  Step InComment(char c);
  Step InQuote(char c);
  Step InBytes(char c, Sink& sink);
  Step InRadix(char c, Sink& sink);
  Step InNumber(char c, Sink& sink);
  Step AfterNumber(char c, Sink& sink);
  Step InWord(char c, Sink& sink);
  Step EndWord(char c, bool lineEnds, Sink& sink);
  Step InBrackets(char c, Sink& sink);
  Step InDirective(char c);
  // Reads what was held back as text, from its start.
  bool Release(Sink& sink);
  bool Replay(Sink& sink);
  // Settles what the line or the text leaves open at its end; false at an error.
  bool Settle(Sink& sink, bool textEnds);
  bool EndOfLine(Sink& sink);
  void StartLine();
  void Punctuation(char c);
  void StartToken(std::uint64_t column);
  void AddToToken(char c);
  void OpenQuote(char quote, bool bytes, std::uint64_t column);
  // The number read is a code, or an error; Drop() passes over it.
  bool Emit(Sink& sink);
  void Drop();
  bool EndOctal(Sink& sink);
  [[nodiscard]] std::size_t CodeWidth() const;
  void Hand(std::uint32_t code, Sink& sink) const;
  static std::string Place(std::uint64_t line, std::uint64_t column);
  bool Fail(const std::string& message, std::uint64_t line, std::uint64_t column);
  bool LongToken();
  bool Unclosed(std::string_view what, std::string_view why);

  std::span<const std::string_view> headingWords_;
  std::size_t width_;
  std::string error_;
  Mode mode_ = Mode::Start;
  std::uint64_t line_ = 1;
  // The characters of the line before the byte being read.
  std::uint64_t column_ = 0;
  char previous_ = 0;

  // The number, radix literal or word being read: its first bytes, its length and its place.
  std::array<char, kLongestCode + 1> token_{};
  std::size_t tokenSize_ = 0;
  std::uint64_t tokenColumn_ = 0;
  std::array<char, kLongestWord> word_{};
  std::size_t wordSize_ = 0;
  bool wordDotted_ = false;
  bool wordLeads_ = false;
  bool wordAfterLabel_ = false;
  bool wordFirst_ = false;

  // A comment or string: where it opened, its quote, and how much of its end has been seen.
  std::uint64_t openLine_ = 0;
  std::uint64_t openColumn_ = 0;
  char quote_ = 0;
  bool bytes_ = false;
  bool raw_ = false;
  int ending_ = 0;
  Escape escape_ = Escape::None;
  unsigned escapeValue_ = 0;
  int escapeDigits_ = 0;
  int templateDepth_ = 0;

  // The byte-order mark or heading held until it shows what it is.
  std::string held_;
  std::uint64_t heldColumn_ = 0;
  std::uint8_t headingState_ = 0;

  // What is known of the line so far.
  bool lineUsed_ = false;
  bool first_ = true;
  bool headingTried_ = false;
  bool assembler_ = false;
  bool programWords_ = false;
  bool directiveMayFollow_ = true;
  bool labelWord_ = false;
  bool subscript_ = false;
  bool bracketed_ = false;
  bool defineValue_ = false;
};

}  // namespace segcode
