// Reading pasted source. The scanner knows just enough of each language to tell a number that is
// a code from the words around it; anything that looks like a number and cannot be read as a
// code is an error, since skipping it would shift every code after it.
//
// It reads a byte at a time, in modes, so that a token, a comment marker or a string that a piece
// ends inside goes on in the next piece and no line has to be held whole.
#include "codes/code_scanner.h"

#include <algorithm>
#include <array>

#include "codes/code_text.h"
#include "text/plain_text.h"
#include "text/utf8_decoder.h"

namespace segcode {
namespace {

// The classes of every byte, looked up once per byte.
constexpr unsigned kSpace = 1U;
constexpr unsigned kDigit = 2U;
constexpr unsigned kHexDigit = 4U;
constexpr unsigned kWordStart = 8U;
constexpr unsigned kWordCharacter = 16U;
constexpr unsigned kNumberCharacter = 32U;

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (unsigned byte = 0; byte < classes.size(); ++byte) {
    const bool space = byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f' || byte == '\r';
    const bool digit = byte >= '0' && byte <= '9';
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool hex = digit || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
    const bool wordStart = letter || byte == '_' || byte >= 0x80;
    // What a number token runs on to, so that "3F", "1e3" and "1.5" are read whole and refused.
    // A control character inside a token is part of it, so that "0x3\0F" is refused, not read as
    // 0x03.
    const bool number = wordStart || digit || byte == '.' ||
                        ((byte < 0x20 || byte == 0x7F) && !space && byte != '\n');
    classes[byte] = static_cast<std::uint8_t>(
        (space ? kSpace : 0U) | (digit ? kDigit : 0U) | (hex ? kHexDigit : 0U) |
        (wordStart ? kWordStart : 0U) | (wordStart || digit ? kWordCharacter : 0U) |
        (number ? kNumberCharacter : 0U));
  }
  return classes;
}();

bool Is(char c, unsigned byteClass) {
  return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0;
}
bool IsSpace(char c) { return Is(c, kSpace); }
bool IsDigit(char c) { return Is(c, kDigit); }
bool IsHexDigit(char c) { return Is(c, kHexDigit); }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordStart(char c) { return Is(c, kWordStart); }
bool IsWordCharacter(char c) { return Is(c, kWordCharacter); }
bool IsNumberCharacter(char c) { return Is(c, kNumberCharacter); }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

char Lower(char c) { return static_cast<char>(ToAsciiLower(static_cast<unsigned char>(c))); }

bool EqualsLower(std::string_view word, std::string_view lower) {
  return word.size() == lower.size() && std::equal(word.begin(), word.end(), lower.begin(),
                                                   [](char a, char b) { return Lower(a) == b; });
}

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& lowerWords) {
  return std::any_of(lowerWords.begin(), lowerWords.end(),
                     [word](std::string_view w) { return EqualsLower(word, w); });
}

// Assemblers' data directives, after which ";" starts a comment.
constexpr std::array<std::string_view, 11> kDataDirectives{
    "byte", "db", "dw", "dd", "word", "defb", "defw", "fcb", "dc", "data", "dt"};

// Directives that are also names in C and Arduino code (byte, data): after a word, a name.
constexpr std::array<std::string_view, 3> kDirectivesThatAreNames{"byte", "word", "data"};

// The PIC instructions with operands other than RETLW: a table is what RETLW returns, and the
// operands of the rest (the "1" of ADDWF PCL,1) are registers, bits and addresses.
constexpr std::array<std::string_view, 48> kPicInstructions{
    "addwf", "addwfc", "andwf", "clrf",  "comf",  "decf",  "decfsz",  "incf",   "incfsz", "iorwf",
    "movf",  "movwf",  "rlf",   "rrf",   "subwf", "swapf", "xorwf",   "bcf",    "bsf",    "btfsc",
    "btfss", "btg",    "addlw", "andlw", "iorlw", "movlw", "sublw",   "xorlw",  "mullw",  "call",
    "goto",  "rcall",  "bra",   "lfsr",  "movff", "movlb", "movlp",   "setf",   "negf",   "rlcf",
    "rrcf",  "rlncf",  "rrncf", "lslf",  "lsrf",  "asrf",  "banksel", "pagesel"};

// The prefixes of C, C++ and Python string literals, and of Python's bytes literals.
constexpr std::array<std::string_view, 10> kStringPrefixes{"l",  "u",   "u8", "r",  "lr",
                                                           "ur", "u8r", "f",  "fr", "rf"};
constexpr std::array<std::string_view, 3> kBytesPrefixes{"b", "br", "rb"};

// C's integer suffixes: U, L, UL, LU, ULL and LLU in either case.
std::string_view WithoutSuffix(std::string_view token) {
  std::size_t cut = 0;
  while (cut < 3 && cut < token.size()) {
    const char c = Lower(token[token.size() - 1 - cut]);
    if (c != 'u' && c != 'l') {
      break;
    }
    ++cut;
  }
  const std::string_view rest = token.substr(0, token.size() - cut);
  // A suffix needs digits before it; "0b" alone or "0x" stays as it is, to be refused.
  return cut == 0 || rest.empty() || rest.back() == 'x' || rest.back() == 'X' ? token : rest;
}

std::string Range(std::size_t width) {
  return width == 8
             ? "codes are 0 to 255"
             : "codes are 0 to " +
                   FormatHex({static_cast<std::uint32_t>((std::uint64_t{1} << width) - 1), width});
}

// ParseCode() of `read`, the token rewritten in its notation, for a code of `width` bits; its
// message quotes `token`.
Expected<std::uint32_t> Parsed(std::string_view read, std::string_view token, std::size_t width) {
  using Result = Expected<std::uint32_t>;
  Result code = ParseCode(read, width);
  if (code || read == token) {
    return code;
  }
  const std::string quoted = Quoted(read);
  if (!code.error().starts_with(quoted)) {
    return code;
  }
  return Result::Failure(Quoted(token) + code.error().substr(quoted.size()));
}

// The digits of an octal number after its prefix; messages quote `token`.
Expected<std::uint32_t> ReadOctal(std::string_view digits, std::string_view token,
                                  std::size_t width) {
  using Result = Expected<std::uint32_t>;
  const std::uint64_t most = (std::uint64_t{1} << width) - 1;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const char c = digits[i];
    if (c < '0' || c > '7') {
      return Result::Failure(Quoted(token) + " is not a code: " + Quoted(CharacterAt(digits, i)) +
                             " is not an octal digit");
    }
    value = std::min(value * 8 + static_cast<unsigned>(c - '0'), most + 1);
  }
  if (digits.empty()) {
    return Result::Failure(Quoted(token) + " has no digits after its prefix");
  }
  if (value > most) {
    return Result::Failure(Quoted(token) + " is out of range: " + Range(width));
  }
  return static_cast<std::uint32_t>(value);
}

// A number token: C's forms with their suffixes, Arduino's and the assemblers' are read here; what
// is left goes to ParseCode(), whose words every command shares.
Expected<std::uint32_t> ReadNumber(std::string_view token, std::size_t width) {
  using Result = Expected<std::uint32_t>;
  if (token.starts_with('$')) {
    return Parsed("0x" + std::string(token.substr(1)), token, width);
  }
  const std::string_view read = WithoutSuffix(token);
  if (read.size() >= 2 && (read.back() == 'h' || read.back() == 'H') && IsDigit(read.front()) &&
      std::all_of(read.begin(), read.end() - 1, [](char c) { return IsHexDigit(c); })) {
    return Parsed("0x" + std::string(read.substr(0, read.size() - 1)), token, width);
  }
  // 8051 assemblers' binary, 00111111b; "0b" alone is C's prefix without its digits.
  if (read.size() >= 2 && (read.back() == 'b' || read.back() == 'B') && read != "0b" &&
      read != "0B" &&
      std::all_of(read.begin(), read.end() - 1, [](char c) { return c == '0' || c == '1'; })) {
    return Parsed("0b" + std::string(read.substr(0, read.size() - 1)), token, width);
  }
  if (read.size() >= 2 && read[0] == '0' && (read[1] == 'o' || read[1] == 'O')) {
    return ReadOctal(read.substr(2), token, width);
  }
  if (read.size() >= 2 && read[0] == '0' &&
      std::all_of(read.begin(), read.end(), [](char c) { return IsDigit(c); })) {
    // C reads a leading 0 as octal; where that gives another number, neither reading is a guess
    // to make.
    const std::string_view digits = read.substr(
        read.find_first_not_of('0') == std::string_view::npos ? read.size() - 1
                                                              : read.find_first_not_of('0'));
    const bool octal = std::all_of(digits.begin(), digits.end(), [](char c) { return c <= '7'; });
    // Both readings stop counting past any code of the width; where both stop, both are out of
    // range.
    const std::uint64_t most = (std::uint64_t{1} << width) - 1;
    const std::uint64_t cap = std::max<std::uint64_t>(100000, most + 1);
    std::uint64_t decimal = 0;
    std::uint64_t inOctal = 0;
    for (const char c : digits) {
      decimal = std::min(decimal * 10 + static_cast<unsigned>(c - '0'), cap);
      inOctal = std::min(inOctal * 8 + static_cast<unsigned>(c - '0'), cap);
    }
    if (!octal) {
      return Result::Failure(Quoted(token) + " is no number in C, which reads a leading 0 as " +
                             "octal; as decimal it is " + std::string(digits) + ": write " +
                             std::string(digits));
    }
    if (inOctal != decimal) {
      const std::string asOctal =
          inOctal > most ? "more than " + std::to_string(most) : std::to_string(inOctal);
      return Result::Failure(Quoted(token) + " is octal in C (" + asOctal +
                             ") but decimal to most readers (" + std::string(digits) +
                             "): write it without the leading 0, or in hexadecimal");
    }
  }
  return Parsed(read, token, width);
}

// A number written with C++'s digit separators, as in 0b0011'1111: read without them, named with
// them.
Expected<std::uint32_t> ReadSeparated(std::string_view token, std::size_t width) {
  std::string read(token);
  std::erase(read, '\'');
  Expected<std::uint32_t> code = ReadNumber(read, width);
  const std::string quoted = Quoted(read);
  if (code || !code.error().starts_with(quoted)) {
    return code;
  }
  return Expected<std::uint32_t>::Failure(Quoted(token) + code.error().substr(quoted.size()));
}

// An assembler's radix literal, as in B'00111111', H'3F', D'63' or O'77'.
Expected<std::uint32_t> ReadRadix(std::string_view token, std::size_t width) {
  const std::string_view digits = token.substr(2, token.size() - 3);
  switch (Lower(token[0])) {
    case 'b':
      return Parsed("0b" + std::string(digits), token, width);
    case 'h':
      return Parsed("0x" + std::string(digits), token, width);
    case 'o':
      return ReadOctal(digits, token, width);
    default:
      return Parsed(digits.empty() ? "0x" : digits, token, width);
  }
}

// Arduino's binary.h names every byte B0 to B11111111.
bool IsArduinoBinary(std::string_view word) {
  return word.size() >= 2 && word.size() <= 9 && word[0] == 'B' &&
         std::all_of(word.begin() + 1, word.end(), [](char c) { return c == '0' || c == '1'; });
}

// The one-letter escapes of a Python bytes literal, or -1.
int EscapedByte(char c) {
  switch (c) {
    case '\\':
    case '\'':
    case '"':
      return c;
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    default:
      return -1;
  }
}

unsigned HexValue(char c) {
  return IsDigit(c) ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(Lower(c) - 'a' + 10);
}

// Where a common-output heading stands: in its heading word, then in the characters, after a
// space, in a name after a space, after the name and a space, after a "0" there, after "0x", and
// at a hexadecimal digit after it, where the codes have begun.
enum HeadingState : std::uint8_t {
  kInWord,
  kInCharacters,
  kAfterSpace,
  kInName,
  kAfterName,
  kAfterZero,
  kAfterPrefix,
  kAtCodes
};

bool IsNameCharacter(char c) {
  return IsAsciiLetter(c) || IsDigit(c) || c == ',' || c == '-' || c == '_';
}

HeadingState NextHeadingState(HeadingState state, char c) {
  if (c == ' ') {
    return state == kInName ? kAfterName : kAfterSpace;
  }
  switch (state) {
    case kAfterSpace:
      return IsAsciiLetter(c) ? kInName : kInCharacters;
    case kInName:
      return IsNameCharacter(c) ? kInName : kInCharacters;
    case kAfterName:
      return c == '0' ? kAfterZero : IsAsciiLetter(c) ? kInName : kInCharacters;
    case kAfterZero:
      return c == 'x' ? kAfterPrefix : kInCharacters;
    case kAfterPrefix:
      return IsHexDigit(c) ? kAtCodes : kInCharacters;
    default:
      return kInCharacters;
  }
}

}  // namespace

void CodeScanner::StartLine() {
  column_ = 0;
  previous_ = 0;
  lineUsed_ = false;
  first_ = true;
  headingTried_ = false;
  assembler_ = false;
  programWords_ = false;
  directiveMayFollow_ = true;
  labelWord_ = false;
  subscript_ = false;
  bracketed_ = false;
  defineValue_ = false;
}

bool CodeScanner::Feed(std::string_view piece, Sink& sink) { return Scan(piece, sink); }

bool CodeScanner::Finish(Sink& sink) {
  if (!Settle(sink, true)) {
    return false;
  }
  // A last line with nothing but spaces is no line of codes.
  if (lineUsed_) {
    sink.OnLineEnd();
    ++line_;
  }
  StartLine();
  return true;
}

bool CodeScanner::Scan(std::string_view text, Sink& sink) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (mode_ == Mode::Start) {
      if (c == kByteOrderMarkBytes[held_.size()]) {
        held_ += c;
        ++i;
        if (held_.size() == kByteOrderMarkBytes.size()) {
          // A mark of UTF-8 at the start of a file, not a character of the text.
          held_.clear();
          mode_ = Mode::Code;
        }
        continue;
      }
      if (!Release(sink)) {
        return false;
      }
    }
    if (c == '\n') {
      if (!EndOfLine(sink)) {
        return false;
      }
      ++i;
      continue;
    }
    if (mode_ == Mode::Code && !first_ && IsDigit(c)) {
      // A number between tokens: read on as a run.
      labelWord_ = false;
      StartToken(column_ + 1);
      mode_ = Mode::Number;
    }
    // The runs most text is made of are read whole.
    const std::size_t end = FastRun(text, i);
    if (end > i) {
      i = end;
      if (mode_ == Mode::AfterNumber && i < text.size() && text[i] != '\n' &&
          !DecidesNumber(text[i])) {
        // The number is a code; the byte after it is read as any other.
        mode_ = Mode::Code;
        if (!Emit(sink)) {
          return false;
        }
      }
      continue;
    }
    if (!Byte(c, sink)) {
      return false;
    }
    ++i;
  }
  return true;
}

std::size_t CodeScanner::FastRun(std::string_view text, std::size_t i) {
  // Tests, not a switch: between codes they are all but always foreseen.
  std::size_t end = i;
  if (mode_ == Mode::Number) {
    while (end < text.size() && IsNumberCharacter(text[end])) {
      ++end;
    }
    const std::string_view run = text.substr(i, end - i);
    if (tokenSize_ < token_.size()) {
      std::copy_n(run.begin(), std::min(run.size(), token_.size() - tokenSize_),
                  token_.begin() + static_cast<std::ptrdiff_t>(tokenSize_));
    }
    tokenSize_ += run.size();
    column_ += Characters(run);
    // Where the number ends inside the text, the spaces after it are read too.
    if (end < text.size() && text[end] != '\n' && text[end] != '\'') {
      mode_ = Mode::AfterNumber;
      const std::size_t spaces = end;
      while (end < text.size() && IsSpace(text[end])) {
        ++end;
      }
      column_ += end - spaces;
    }
  } else if (mode_ == Mode::Code || mode_ == Mode::AfterNumber) {
    while (end < text.size() && IsSpace(text[end])) {
      ++end;
    }
    // Commas between codes, which only end what came before them.
    if (mode_ == Mode::Code && end < text.size() && text[end] == ',' && !first_) {
      while (end < text.size() && (text[end] == ',' || IsSpace(text[end]))) {
        ++end;
      }
      labelWord_ = false;
      subscript_ = false;
      directiveMayFollow_ = false;
    }
    column_ += end - i;
  } else if (mode_ == Mode::LineComment || (mode_ == Mode::BlockComment && ending_ == 0)) {
    end = std::min(text.find_first_of(mode_ == Mode::LineComment ? "\n" : "*\n", i), text.size());
    const std::string_view run = text.substr(i, end - i);
    column_ += Characters(run);
    lineUsed_ = lineUsed_ || run.find_first_not_of(" \t\v\f\r") != std::string_view::npos;
  }
  if (end > i) {
    previous_ = text[end - 1];
  }
  return end;
}

std::uint64_t CodeScanner::Characters(std::string_view run) {
  return static_cast<std::uint64_t>(
      std::count_if(run.begin(), run.end(), [](char c) { return !IsContinuation(c); }));
}

bool CodeScanner::DecidesNumber(char c) const {
  return c == ':' || (bracketed_ && c == ']') || (defineValue_ && (IsWordStart(c) || c == '-'));
}

bool CodeScanner::Byte(char c, Sink& sink) {
  Step step = Advance(c, sink);
  while (step == Step::Again) {
    step = Advance(c, sink);
  }
  if (step == Step::Stop) {
    return false;
  }
  column_ += IsContinuation(c) ? 0 : 1;
  lineUsed_ = lineUsed_ || !IsSpace(c);
  previous_ = c;
  return true;
}

CodeScanner::Step CodeScanner::Advance(char c, Sink& sink) {
  switch (mode_) {
    case Mode::Start:
    case Mode::Code:
      return Code(c);
    case Mode::Heading:
      return InHeading(c, sink);
    case Mode::Slash:
    case Mode::LineComment:
    case Mode::BlockComment:
    case Mode::Triple:
      return InComment(c);
    case Mode::Quote:
    case Mode::TwoQuotes:
    case Mode::Literal:
      return InQuote(c);
    case Mode::Bytes:
      return InBytes(c, sink);
    case Mode::Radix:
      return InRadix(c, sink);
    case Mode::Number:
    case Mode::NumberQuote:
    case Mode::AfterNumber:
    case Mode::NumberColon:
    case Mode::NumberDash:
    case Mode::Minus:
    case Mode::Dollar:
      return InNumber(c, sink);
    case Mode::Word:
    case Mode::AfterWord:
    case Mode::WordColon:
      return InWord(c, sink);
    case Mode::Less:
    case Mode::Template:
    case Mode::Subscript:
    case Mode::Bracket:
    case Mode::BracketClose:
    case Mode::BracketEquals:
      return InBrackets(c, sink);
    case Mode::Hash:
    case Mode::HashWord:
    case Mode::DefineSpace:
    case Mode::DefineName:
    case Mode::DefineParameters:
      return InDirective(c);
  }
  return Step::Next;
}

CodeScanner::Step CodeScanner::Code(char c) {
  if (IsSpace(c)) {
    return Step::Next;
  }
  const std::uint64_t column = column_ + 1;
  if (first_ && !headingTried_ &&
      std::any_of(headingWords_.begin(), headingWords_.end(),
                  [c](std::string_view word) { return word.starts_with(c); })) {
    // segcode-cli's common-output line: its heading names characters, which may look like codes.
    held_.assign(1, c);
    heldColumn_ = column_;
    headingState_ = kInWord;
    mode_ = Mode::Heading;
    return Step::Next;
  }
  const bool atStart = first_;
  first_ = false;
  const bool labelWord = labelWord_;
  labelWord_ = false;
  switch (c) {
    case '/':
      openColumn_ = column;
      mode_ = Mode::Slash;
      return Step::Next;
    case '#':
      // A directive, or a Python comment.
      mode_ = atStart ? Mode::Hash : Mode::LineComment;
      return Step::Next;
    case ';':
      if (atStart || assembler_ || directiveMayFollow_) {
        mode_ = Mode::LineComment;
      }
      subscript_ = false;
      return Step::Next;
    case '"':
    case '\'':
      // After a letter or digit a quote is an apostrophe or a prime, as in it's or 5'.
      if (!IsWordCharacter(previous_)) {
        OpenQuote(c, false, column);
      }
      subscript_ = false;
      return Step::Next;
    case '-':
      tokenColumn_ = column;
      mode_ = Mode::Minus;
      return Step::Next;
    case '$':
      tokenColumn_ = column;
      mode_ = Mode::Dollar;
      return Step::Next;
    case '[':
      // An array's size, as in font[16], or perhaps a designated index, as in [0] = 0x3F.
      if (subscript_) {
        mode_ = Mode::Subscript;
        return Step::Next;
      }
      Punctuation(c);
      mode_ = Mode::Bracket;
      return Step::Next;
    default:
      break;
  }
  if (IsWordStart(c)) {
    word_[0] = c;
    wordSize_ = 1;
    tokenColumn_ = column;
    wordDotted_ = previous_ == '.';
    wordLeads_ = directiveMayFollow_;
    wordAfterLabel_ = labelWord;
    wordFirst_ = atStart;
    mode_ = Mode::Word;
    return Step::Next;
  }
  if (IsDigit(c)) {
    StartToken(column);
    AddToToken(c);
    mode_ = Mode::Number;
    return Step::Next;
  }
  Punctuation(c);
  return Step::Next;
}

void CodeScanner::Punctuation(char c) {
  subscript_ = c == ']';
  directiveMayFollow_ = directiveMayFollow_ && c == ':';
}

void CodeScanner::StartToken(std::uint64_t column) {
  tokenSize_ = 0;
  tokenColumn_ = column;
  subscript_ = false;
  directiveMayFollow_ = false;
}

void CodeScanner::AddToToken(char c) {
  if (tokenSize_ < token_.size()) {
    token_[tokenSize_] = c;
  }
  ++tokenSize_;
}

void CodeScanner::OpenQuote(char quote, bool bytes, std::uint64_t column) {
  quote_ = quote;
  bytes_ = bytes;
  openLine_ = line_;
  openColumn_ = column;
  escape_ = Escape::None;
  mode_ = Mode::Quote;
}

CodeScanner::Step CodeScanner::InHeading(char c, Sink& sink) {
  if (headingState_ == kInWord) {
    // Still in the heading word.
    const std::size_t size = held_.size() + 1;
    bool prefix = false;
    bool whole = false;
    for (const std::string_view word : headingWords_) {
      if (word.size() >= size && word.starts_with(held_) && word[size - 1] == c) {
        prefix = true;
        whole = whole || word.size() == size;
      }
    }
    if (!prefix) {
      return Release(sink) ? Step::Again : Step::Stop;
    }
    held_ += c;
    headingState_ = whole ? kInCharacters : kInWord;
    return Step::Next;
  }
  // The characters, which may hold anything, then a space, the wiring, a space and the codes.
  const HeadingState state = NextHeadingState(static_cast<HeadingState>(headingState_), c);
  if (state == kAtCodes) {
    // The codes start at the "0x" held last, and are read as any others.
    held_.erase(0, held_.size() - 2);
    column_ -= held_.size();
    previous_ = ' ';
    first_ = false;
    headingTried_ = true;
    mode_ = Mode::Code;
    return Replay(sink) ? Step::Again : Step::Stop;
  }
  if (held_.size() == kLongestHeading) {
    return Release(sink) ? Step::Again : Step::Stop;
  }
  held_ += c;
  headingState_ = state;
  return Step::Next;
}

bool CodeScanner::Release(Sink& sink) {
  // What was held is text after all: read it from its start, as if it had not been held.
  column_ = heldColumn_;
  previous_ = 0;
  first_ = true;
  labelWord_ = false;
  headingTried_ = headingTried_ || mode_ == Mode::Heading;
  mode_ = Mode::Code;
  return Replay(sink);
}

bool CodeScanner::Replay(Sink& sink) {
  const std::string held = std::move(held_);
  held_.clear();
  return std::all_of(held.begin(), held.end(), [&](char c) { return Byte(c, sink); });
}

CodeScanner::Step CodeScanner::InComment(char c) {
  switch (mode_) {
    case Mode::Slash:
      if (c == '*') {
        openLine_ = line_;
        ending_ = 0;
        mode_ = Mode::BlockComment;
        return Step::Next;
      }
      if (c == '/') {
        mode_ = Mode::LineComment;
        return Step::Next;
      }
      Punctuation('/');
      mode_ = Mode::Code;
      return Step::Again;
    case Mode::BlockComment:
      if (c == '/' && ending_ == 1) {
        mode_ = Mode::Code;
        return Step::Next;
      }
      ending_ = c == '*' ? 1 : 0;
      return Step::Next;
    case Mode::Triple:
      ending_ = c == quote_ ? ending_ + 1 : 0;
      if (ending_ == 3) {
        mode_ = Mode::Code;
      }
      return Step::Next;
    default:
      return Step::Next;
  }
}

CodeScanner::Step CodeScanner::InQuote(char c) {
  switch (mode_) {
    case Mode::Quote:
      if (c == quote_) {
        mode_ = Mode::TwoQuotes;
        return Step::Next;
      }
      mode_ = bytes_ ? Mode::Bytes : Mode::Literal;
      return Step::Again;
    case Mode::TwoQuotes:
      if (c == quote_) {
        // A docstring, or any other triple-quoted string: it may span lines.
        ending_ = 0;
        mode_ = Mode::Triple;
        return Step::Next;
      }
      mode_ = Mode::Code;
      return Step::Again;
    default:
      if (escape_ == Escape::Backslash) {
        escape_ = Escape::None;
      } else if (c == '\\') {
        escape_ = Escape::Backslash;
      } else if (c == quote_) {
        mode_ = Mode::Code;
      }
      return Step::Next;
  }
}

CodeScanner::Step CodeScanner::InBytes(char c, Sink& sink) {
  switch (escape_) {
    case Escape::Backslash: {
      escape_ = Escape::None;
      if (c == 'x') {
        AddToToken(c);
        escape_ = Escape::Hex;
        escapeValue_ = 0;
        escapeDigits_ = 0;
        return Step::Next;
      }
      if (c >= '0' && c <= '7') {
        AddToToken(c);
        escape_ = Escape::Octal;
        escapeValue_ = static_cast<unsigned>(c - '0');
        escapeDigits_ = 1;
        return Step::Next;
      }
      const int escaped = EscapedByte(c);
      if (escaped >= 0) {
        sink.OnCode(static_cast<std::uint8_t>(escaped));
        return Step::Next;
      }
      // Python keeps an escape it does not know as it stands, backslash and all.
      sink.OnCode('\\');
      return Step::Again;
    }
    case Escape::Raw:
      // In a raw literal a backslash is a byte, and so is the quote after it.
      escape_ = Escape::None;
      if (c == quote_) {
        sink.OnCode(static_cast<std::uint8_t>(c));
        return Step::Next;
      }
      return Step::Again;
    case Escape::Hex:
      if (!IsHexDigit(c)) {
        Fail(Quoted(std::string_view(token_.data(), tokenSize_)) +
                 " is not a code: \\x takes two hexadecimal digits",
             line_, tokenColumn_);
        return Step::Stop;
      }
      AddToToken(c);
      escapeValue_ = escapeValue_ * 16 + HexValue(c);
      if (++escapeDigits_ == 2) {
        escape_ = Escape::None;
        sink.OnCode(static_cast<std::uint8_t>(escapeValue_));
      }
      return Step::Next;
    case Escape::Octal:
      if (c >= '0' && c <= '7' && escapeDigits_ < 3) {
        AddToToken(c);
        escapeValue_ = escapeValue_ * 8 + static_cast<unsigned>(c - '0');
        ++escapeDigits_;
        return Step::Next;
      }
      return EndOctal(sink) ? Step::Again : Step::Stop;
    case Escape::None:
      break;
  }
  if (c == '\\') {
    StartToken(column_ + 1);
    AddToToken(c);
    escape_ = raw_ ? Escape::Raw : Escape::Backslash;
    if (raw_) {
      sink.OnCode('\\');
    }
    return Step::Next;
  }
  if (c == quote_) {
    mode_ = Mode::Code;
    return Step::Next;
  }
  if (static_cast<unsigned char>(c) >= 0x80) {
    error_ = "a character that is not ASCII" + Place(line_, column_ + 1) +
             " is in a bytes literal, which holds ASCII only";
    return Step::Stop;
  }
  sink.OnCode(static_cast<std::uint8_t>(c));
  return Step::Next;
}

bool CodeScanner::EndOctal(Sink& sink) {
  escape_ = Escape::None;
  if (escapeValue_ > 255) {
    const std::string escape(token_.data(), tokenSize_);
    return Fail(Quoted(escape) + " is out of range: " + Range(8), line_, tokenColumn_);
  }
  sink.OnCode(static_cast<std::uint8_t>(escapeValue_));
  return true;
}

CodeScanner::Step CodeScanner::InRadix(char c, Sink& sink) {
  AddToToken(c);
  if (c != '\'') {
    return Step::Next;
  }
  mode_ = Mode::Code;
  if (tokenSize_ > kLongestCode) {
    LongToken();
    return Step::Stop;
  }
  const Expected<std::uint32_t> code =
      ReadRadix(std::string_view(token_.data(), tokenSize_), CodeWidth());
  if (!code) {
    Fail(code.error(), line_, tokenColumn_);
    return Step::Stop;
  }
  Hand(*code, sink);
  return Step::Next;
}

CodeScanner::Step CodeScanner::InNumber(char c, Sink& sink) {
  switch (mode_) {
    case Mode::Minus:
    case Mode::Dollar: {
      const bool dollar = mode_ == Mode::Dollar;
      if (dollar ? IsHexDigit(c) : IsDigit(c)) {
        StartToken(tokenColumn_);
        AddToToken(dollar ? '$' : '-');
        mode_ = Mode::Number;
        return Step::Again;
      }
      Punctuation(dollar ? '$' : '-');
      mode_ = Mode::Code;
      return Step::Again;
    }
    case Mode::Number:
      if (IsNumberCharacter(c)) {
        AddToToken(c);
        return Step::Next;
      }
      if (c == '\'' && IsHexDigit(previous_)) {
        mode_ = Mode::NumberQuote;
        return Step::Next;
      }
      mode_ = Mode::AfterNumber;
      return Step::Again;
    case Mode::NumberQuote:
      if (IsHexDigit(c)) {
        // C++14's digit separator.
        AddToToken('\'');
        AddToToken(c);
        mode_ = Mode::Number;
        return Step::Next;
      }
      // The number ended at an apostrophe or a prime.
      mode_ = Mode::Code;
      subscript_ = false;
      return Emit(sink) ? Step::Again : Step::Stop;
    case Mode::AfterNumber:
      return AfterNumber(c, sink);
    case Mode::NumberColon:
      Punctuation(':');
      mode_ = Mode::Code;
      if (c == ':') {
        return Emit(sink) ? Step::Again : Step::Stop;
      }
      // A dict's key, as in {0: 0x3F}: the character, not its code.
      Drop();
      return Step::Again;
    default:
      // NumberDash.
      if (IsWordStart(c)) {
        // "# define the 7-segment codes": prose in a Python comment, not a macro.
        Drop();
        mode_ = Mode::LineComment;
        return Step::Next;
      }
      if (!Emit(sink)) {
        return Step::Stop;
      }
      // The dash was the byte before this one.
      mode_ = Mode::Minus;
      tokenColumn_ = column_;
      return Step::Again;
  }
}

CodeScanner::Step CodeScanner::AfterNumber(char c, Sink& sink) {
  // The tests here are those of DecidesNumber().
  if (IsSpace(c)) {
    return Step::Next;
  }
  if (c == ':' && token_[0] != '-') {
    mode_ = Mode::NumberColon;
    return Step::Next;
  }
  if (bracketed_ && c == ']') {
    subscript_ = true;
    mode_ = Mode::BracketClose;
    return Step::Next;
  }
  if (defineValue_ && IsWordStart(c)) {
    // "# define the 8 codes": prose in a Python comment, not a macro whose value is 8.
    Drop();
    mode_ = Mode::LineComment;
    return Step::Next;
  }
  if (defineValue_ && c == '-') {
    mode_ = Mode::NumberDash;
    return Step::Next;
  }
  mode_ = Mode::Code;
  return Emit(sink) ? Step::Again : Step::Stop;
}

CodeScanner::Step CodeScanner::InWord(char c, Sink& sink) {
  switch (mode_) {
    case Mode::Word:
      if (IsWordCharacter(c)) {
        if (wordSize_ < word_.size()) {
          word_[wordSize_] = c;
        }
        ++wordSize_;
        return Step::Next;
      }
      return EndWord(c, false, sink);
    case Mode::AfterWord:
      if (IsSpace(c)) {
        return Step::Next;
      }
      if (c == ':') {
        mode_ = Mode::WordColon;
        return Step::Next;
      }
      directiveMayFollow_ = false;
      mode_ = Mode::Code;
      return Step::Again;
    default:
      // WordColon: a label, unless the colons are C++'s scope, as in std::array.
      directiveMayFollow_ = c != ':';
      Punctuation(':');
      mode_ = Mode::Code;
      return Step::Again;
  }
}

CodeScanner::Step CodeScanner::EndWord(char c, bool lineEnds, Sink& sink) {
  const bool whole = wordSize_ <= word_.size();
  const std::string_view word(word_.data(), whole ? wordSize_ : 0);
  const bool quote = !lineEnds && (c == '\'' || c == '"');
  if (quote && whole) {
    if (assembler_ && c == '\'' && word.size() == 1 &&
        std::string_view("bhdoBHDO").find(word[0]) != std::string_view::npos) {
      // MPASM's B'00111111', H'3F', D'63' and O'77'.
      StartToken(tokenColumn_);
      AddToToken(word[0]);
      AddToToken(c);
      mode_ = Mode::Radix;
      return Step::Next;
    }
    const bool bytes = IsOneOf(word, kBytesPrefixes);
    if (bytes || IsOneOf(word, kStringPrefixes)) {
      raw_ = bytes && word.size() == 2;
      OpenQuote(c, bytes, tokenColumn_);
      subscript_ = false;
      return Step::Next;
    }
  }
  mode_ = Mode::Code;
  if (IsArduinoBinary(word)) {
    sink.OnCode(*Parsed("0b" + std::string(word.substr(1)), word, 8));
    subscript_ = false;
    directiveMayFollow_ = false;
    return quote ? Step::Next : Step::Again;
  }
  // MPASM's labels need no colon: an instruction or a directive may follow a word at a line's
  // start.
  if ((wordDotted_ || wordLeads_ || (wordAfterLabel_ && !IsOneOf(word, kDirectivesThatAreNames))) &&
      IsOneOf(word, kDataDirectives)) {
    assembler_ = true;
    // AVR's .dw: each operand a program word of two table bytes.
    programWords_ = programWords_ || (wordDotted_ && EqualsLower(word, "dw"));
  }
  if ((wordLeads_ || wordAfterLabel_) && (lineEnds || IsSpace(c))) {
    if (EqualsLower(word, "retlw")) {
      assembler_ = true;
    } else if (IsOneOf(word, kPicInstructions)) {
      mode_ = Mode::LineComment;
      return Step::Next;
    }
  }
  subscript_ = true;
  // A word alone at the start of a line may be a label.
  labelWord_ = wordFirst_;
  if (quote) {
    // An apostrophe, as in it's: what follows it still counts.
    subscript_ = false;
    directiveMayFollow_ = false;
    labelWord_ = false;
    return Step::Next;
  }
  if (c == '<' && !lineEnds) {
    directiveMayFollow_ = false;
    labelWord_ = false;
    mode_ = Mode::Less;
    return Step::Next;
  }
  mode_ = Mode::AfterWord;
  return Step::Again;
}

CodeScanner::Step CodeScanner::InBrackets(char c, Sink& sink) {
  switch (mode_) {
    case Mode::Less:
      if (c == '<' || c == '=') {
        Punctuation('<');
        mode_ = Mode::Code;
        return Step::Again;
      }
      // Template arguments, as in std::array<uint8_t, 2>: types and sizes, not codes.
      templateDepth_ = 1;
      mode_ = Mode::Template;
      return Step::Again;
    case Mode::Template:
      if (c == '<') {
        ++templateDepth_;
      } else if (c == '>') {
        if (--templateDepth_ == 0) {
          Punctuation(c);
          mode_ = Mode::Code;
        }
      } else if (c == ';' || c == '{' || c == '}' || c == '=') {
        // No template arguments hold these: the '<' was a comparison.
        mode_ = Mode::Code;
        return Step::Again;
      }
      return Step::Next;
    case Mode::Subscript:
      if (c == ']') {
        subscript_ = true;
        mode_ = Mode::Code;
      }
      return Step::Next;
    case Mode::Bracket:
      if (IsSpace(c)) {
        return Step::Next;
      }
      bracketed_ = IsDigit(c);
      mode_ = Mode::Code;
      return Step::Again;
    case Mode::BracketClose:
      if (IsSpace(c)) {
        return Step::Next;
      }
      if (c == '=') {
        mode_ = Mode::BracketEquals;
        return Step::Next;
      }
      mode_ = Mode::Code;
      return Emit(sink) ? Step::Again : Step::Stop;
    default:
      // BracketEquals.
      Punctuation('=');
      mode_ = Mode::Code;
      if (c == '=') {
        return Emit(sink) ? Step::Again : Step::Stop;
      }
      // A designated index, as in { [0] = 0x3F }: the place, not a code.
      Drop();
      return Step::Again;
  }
}

CodeScanner::Step CodeScanner::InDirective(char c) {
  switch (mode_) {
    case Mode::Hash:
      if (IsSpace(c)) {
        return Step::Next;
      }
      if (IsWordStart(c)) {
        word_[0] = c;
        wordSize_ = 1;
        mode_ = Mode::HashWord;
        return Step::Next;
      }
      mode_ = Mode::LineComment;
      return Step::Next;
    case Mode::HashWord:
      if (IsWordCharacter(c)) {
        if (wordSize_ < word_.size()) {
          word_[wordSize_] = c;
        }
        ++wordSize_;
        return Step::Next;
      }
      // Any directive but #define, or a Python comment.
      mode_ = wordSize_ == 6 && std::string_view(word_.data(), 6) == "define" ? Mode::DefineSpace
                                                                              : Mode::LineComment;
      return Step::Again;
    case Mode::DefineSpace:
      if (IsSpace(c)) {
        return Step::Next;
      }
      mode_ = IsWordStart(c) ? Mode::DefineName : Mode::LineComment;
      return Step::Next;
    case Mode::DefineName:
      if (IsWordCharacter(c)) {
        return Step::Next;
      }
      defineValue_ = true;
      if (c == '(') {
        mode_ = Mode::DefineParameters;
        return Step::Next;
      }
      mode_ = Mode::Code;
      return Step::Again;
    default:
      // DefineParameters.
      if (c == ')') {
        mode_ = Mode::Code;
      }
      return Step::Next;
  }
}

// A program word holds two byte codes; a wider code is a word's whole value.
std::size_t CodeScanner::CodeWidth() const { return programWords_ && width_ == 8 ? 16 : width_; }

void CodeScanner::Hand(std::uint32_t code, Sink& sink) const {
  if (programWords_ && width_ == 8) {
    sink.OnCode(code & 0xFFU);
    sink.OnCode(code >> 8U);
  } else {
    sink.OnCode(code);
  }
}

void CodeScanner::Drop() {
  bracketed_ = false;
  defineValue_ = false;
}

bool CodeScanner::LongToken() {
  // Named by its start: the message stays one short line.
  const std::string start = Quoted(std::string_view(token_.data(), kShownOfLongCode));
  return Fail(start.substr(0, start.size() - 1) +
                  "...' is not a code: " + std::to_string(tokenSize_) + " bytes long",
              line_, tokenColumn_);
}

bool CodeScanner::Emit(Sink& sink) {
  Drop();
  if (tokenSize_ > kLongestCode) {
    return LongToken();
  }
  const std::string_view token(token_.data(), tokenSize_);
  const Expected<std::uint32_t> code = token.find('\'') == std::string_view::npos
                                           ? ReadNumber(token, CodeWidth())
                                           : ReadSeparated(token, CodeWidth());
  if (!code) {
    return Fail(code.error(), line_, tokenColumn_);
  }
  Hand(*code, sink);
  return true;
}

std::string CodeScanner::Place(std::uint64_t line, std::uint64_t column) {
  return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

bool CodeScanner::Fail(const std::string& message, std::uint64_t line, std::uint64_t column) {
  // The message starts with the quoted token, or its start; the place goes right after it.
  const std::size_t quoted = message.find("' ") + 1;
  error_ = message.substr(0, quoted) + Place(line, column) + message.substr(quoted);
  return false;
}

bool CodeScanner::Unclosed(std::string_view what, std::string_view why) {
  error_ = std::string(what) + Place(openLine_, openColumn_) + " " + std::string(why);
  return false;
}

bool CodeScanner::Settle(Sink& sink, bool textEnds) {
  if ((mode_ == Mode::Start || mode_ == Mode::Heading) && !Release(sink)) {
    return false;
  }
  switch (mode_) {
    case Mode::Number:
    case Mode::NumberQuote:
    case Mode::AfterNumber:
    case Mode::NumberDash:
    case Mode::BracketClose:
    case Mode::BracketEquals:
      if (!Emit(sink)) {
        return false;
      }
      break;
    case Mode::NumberColon:
      Drop();
      break;
    case Mode::Word:
      if (EndWord('\n', true, sink) == Step::Stop) {
        return false;
      }
      break;
    case Mode::BlockComment:
    case Mode::Triple:
      if (textEnds) {
        return Unclosed(mode_ == Mode::Triple ? "a triple-quoted string" : "a comment",
                        "is not closed: the text ends inside it");
      }
      ending_ = 0;
      return true;
    case Mode::Literal:
    case Mode::Bytes:
      if (escape_ == Escape::Octal && !EndOctal(sink)) {
        return false;
      }
      // A backslash at the end of a line goes on to the next.
      if (!textEnds && (escape_ == Escape::Backslash || escape_ == Escape::Raw)) {
        if (escape_ == Escape::Raw) {
          sink.OnCode('\n');
        }
        escape_ = Escape::None;
        return true;
      }
      [[fallthrough]];
    case Mode::Quote:
      return Unclosed(bytes_ ? "a bytes literal" : "a string", "is not closed on its line");
    case Mode::Radix:
      return Fail(Quoted(std::string_view(token_.data(), std::min(tokenSize_, token_.size()))) +
                      " is not a code: its quote is not closed on its line",
                  line_, tokenColumn_);
    default:
      break;
  }
  mode_ = Mode::Code;
  return true;
}

bool CodeScanner::EndOfLine(Sink& sink) {
  if (!Settle(sink, false)) {
    return false;
  }
  sink.OnLineEnd();
  ++line_;
  StartLine();
  return true;
}

}  // namespace segcode
