// Reading pasted source. The scanner knows just enough of each language to tell a number that is
// a code from the words around it; anything that looks like a number and cannot be read as a
// code is an error, since skipping it would shift every code after it.
#include "codes/code_scanner.h"

#include <algorithm>
#include <array>

#include "codes/code_text.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsWordStart(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || byte >= 0x80;
}
bool IsWordCharacter(char c) { return IsWordStart(c) || IsDigit(c); }
// What a number token runs on to, so that "3F", "1e3" and "1.5" are read whole and refused.
// A control character inside a token is part of it, so that "0x3\0F" is refused, not read as 0x03.
bool IsNumberCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return IsWordCharacter(c) || c == '.' || ((byte < 0x20 || byte == 0x7F) && !IsSpace(c));
}

char Lower(char c) { return static_cast<char>(ToAsciiLower(static_cast<unsigned char>(c))); }

bool EqualsLower(std::string_view word, std::string_view lower) {
  return word.size() == lower.size() && std::equal(word.begin(), word.end(), lower.begin(),
                                                   [](char a, char b) { return Lower(a) == b; });
}

// Assemblers' data directives, after which ";" starts a comment.
constexpr std::array<std::string_view, 10> kDataDirectives{"byte", "db",   "dw",  "dd", "word",
                                                           "defb", "defw", "fcb", "dc", "data"};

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

// ParseCode() of `read`, the token rewritten in its notation; its message quotes `token`.
Expected<std::uint32_t> Parsed(const std::string& read, std::string_view token, std::size_t width) {
  Expected<std::uint32_t> code = ParseCode(read, width);
  const std::string quoted = Quoted(read);
  if (code || read == token || !code.error().starts_with(quoted)) {
    return code;
  }
  return Expected<std::uint32_t>::Failure(Quoted(token) + code.error().substr(quoted.size()));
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
  // The largest code of the width, and one past it for a value that is already too large.
  const std::uint64_t maxCode = (std::uint64_t{1} << width) - 1;
  if (read.size() >= 2 && read[0] == '0' && (read[1] == 'o' || read[1] == 'O')) {
    std::uint64_t value = 0;
    for (std::size_t i = 2; i < read.size(); ++i) {
      const char c = read[i];
      if (c < '0' || c > '7') {
        // The whole character, however many bytes it takes.
        std::size_t end = i + 1;
        while (end < read.size() && (static_cast<unsigned char>(read[end]) & 0xC0U) == 0x80U) {
          ++end;
        }
        return Result::Failure(Quoted(token) + " is not a code: " +
                               Quoted(read.substr(i, end - i)) + " is not an octal digit");
      }
      value = std::min(value * 8 + static_cast<unsigned>(c - '0'), maxCode + 1);
    }
    if (read.size() == 2) {
      return Result::Failure(Quoted(token) + " has no digits after its prefix");
    }
    if (value > maxCode) {
      // The range in the words every code's is given in.
      return Parsed(std::to_string(value), token, width);
    }
    return static_cast<std::uint32_t>(value);
  }
  if (read.size() >= 2 && read[0] == '0' &&
      std::all_of(read.begin(), read.end(), [](char c) { return IsDigit(c); })) {
    // C reads a leading 0 as octal; where that gives another number, neither reading is a guess
    // to make.
    const std::string_view digits = read.substr(
        read.find_first_not_of('0') == std::string_view::npos ? read.size() - 1
                                                              : read.find_first_not_of('0'));
    const bool octal = std::all_of(digits.begin(), digits.end(), [](char c) { return c <= '7'; });
    // Both readings stop counting past any code; where both stop, both are out of range.
    const std::uint64_t cap = std::max<std::uint64_t>(1000, maxCode + 1);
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
          inOctal > maxCode ? "more than " + std::to_string(maxCode) : std::to_string(inOctal);
      return Result::Failure(Quoted(token) + " is octal in C (" + asOctal +
                             ") but decimal to most readers (" + std::string(digits) +
                             "): write it without the leading 0, or in hexadecimal");
    }
  }
  return Parsed(std::string(read), token, width);
}

// Columns count characters: a UTF-8 continuation byte starts none.
std::size_t ColumnOf(std::string_view line, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count_if(
                 line.begin(), line.begin() + static_cast<std::ptrdiff_t>(offset),
                 [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

std::size_t SkipSpaces(std::string_view line, std::size_t i) {
  while (i < line.size() && IsSpace(line[i])) {
    ++i;
  }
  return i;
}

std::size_t WordEnd(std::string_view line, std::size_t i) {
  while (i < line.size() && IsWordCharacter(line[i])) {
    ++i;
  }
  return i;
}

// Arduino's binary.h names every byte B0 to B11111111.
bool IsArduinoBinary(std::string_view word) {
  return word.size() >= 2 && word.size() <= 9 && word[0] == 'B' &&
         std::all_of(word.begin() + 1, word.end(), [](char c) { return c == '0' || c == '1'; });
}

}  // namespace

void CodeScanner::StartLine() {
  columnBase_ = 0;
  lineUsed_ = false;
  first_ = true;
  comment_ = false;
  heading_ = false;
  assembler_ = false;
  directiveMayFollow_ = true;
  subscript_ = false;
}

bool CodeScanner::Feed(std::string_view piece, Sink& sink) {
  while (!piece.empty()) {
    const std::size_t newline = piece.find('\n');
    if (newline == std::string_view::npos) {
      pending_ += piece;
      // The cuts depend on the line alone, not on the pieces it came in.
      while (pending_.size() > kLongestPart) {
        const std::size_t separator = pending_.find_last_of(" \t,", kLongestPart - 1);
        const std::size_t cut = separator == std::string::npos ? kLongestPart : separator + 1;
        if (!ScanPart(std::string_view(pending_).substr(0, cut), false, sink)) {
          return false;
        }
        pending_.erase(0, cut);
      }
      return true;
    }
    pending_ += piece.substr(0, newline);
    if (!ScanPart(pending_, true, sink)) {
      return false;
    }
    pending_.clear();
    piece.remove_prefix(newline + 1);
  }
  return true;
}

bool CodeScanner::Finish(Sink& sink) {
  // A last line with nothing but spaces is no line of codes.
  if (!lineUsed_ && pending_.find_first_not_of(" \t\r\v\f") == std::string::npos) {
    pending_.clear();
    return true;
  }
  const bool ok = ScanPart(pending_, true, sink);
  pending_.clear();
  return ok;
}

bool CodeScanner::ScanPart(std::string_view line, bool ends, Sink& sink) {
  if (ends && !line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  const auto fail = [&](const std::string& message, std::string_view token) {
    // The message starts with the quoted token, or its start; the place goes right after it.
    const std::string quoted = message.substr(0, message.find("' ") + 1);
    const auto offset = static_cast<std::size_t>(token.data() - line.data());
    const std::string place = " (line " + std::to_string(line_) + ", column " +
                              std::to_string(columnBase_ + ColumnOf(line, offset)) + ")";
    error_ = message.starts_with(quoted) ? quoted + place + message.substr(quoted.size())
                                         : message + place;
    return false;
  };

  std::size_t i = 0;
  // segcode-cli's common-output line: its heading names characters, which may look like codes.
  if (first_ && span_ == Span::None && ends) {
    const std::size_t start = SkipSpaces(line, 0);
    for (const std::string_view word : headingWords_) {
      if (line.substr(start).starts_with(word)) {
        const std::size_t space = line.find_last_of(" \t");
        i = space == std::string_view::npos ? line.size() : space + 1;
        first_ = false;
      }
    }
  }

  while (i < line.size() && !comment_) {
    if (span_ != Span::None) {
      const std::string_view end = span_ == Span::BlockComment   ? "*/"
                                   : span_ == Span::TripleDouble ? "\"\"\""
                                                                 : "'''";
      const std::size_t found = line.find(end, i);
      if (found == std::string_view::npos) {
        break;
      }
      i = found + end.size();
      span_ = Span::None;
      continue;
    }
    const char c = line[i];
    if (IsSpace(c)) {
      ++i;
      continue;
    }
    lineUsed_ = true;
    const bool atStart = first_;
    first_ = false;
    const std::string_view rest = line.substr(i);
    if (rest.starts_with("/*")) {
      span_ = Span::BlockComment;
      i += 2;
      continue;
    }
    if (rest.starts_with("//")) {
      comment_ = true;
      break;
    }
    if (c == '#') {
      const std::size_t wordStart = SkipSpaces(line, i + 1);
      const std::string_view word = line.substr(wordStart, WordEnd(line, wordStart) - wordStart);
      if (!atStart || word != "define") {
        // A Python comment, or a directive other than #define.
        comment_ = true;
        break;
      }
      // The macro's name and parameters, then its value.
      i = WordEnd(line, SkipSpaces(line, wordStart + word.size()));
      if (i < line.size() && line[i] == '(') {
        const std::size_t close = line.find(')', i);
        i = close == std::string_view::npos ? line.size() : close + 1;
      }
      continue;
    }
    if (c == ';') {
      if (atStart || assembler_ || directiveMayFollow_) {
        comment_ = true;
        break;
      }
      ++i;
      subscript_ = false;
      continue;
    }
    if (rest.starts_with("\"\"\"") || rest.starts_with("'''")) {
      span_ = c == '"' ? Span::TripleDouble : Span::TripleSingle;
      i += 3;
      continue;
    }
    if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      while (j < line.size() && line[j] != c) {
        j += line[j] == '\\' ? 2 : 1;
      }
      // An unclosed quote is an apostrophe, and what follows it still counts.
      i = j < line.size() ? j + 1 : i + 1;
      subscript_ = false;
      continue;
    }
    if (IsWordStart(c)) {
      const std::size_t end = WordEnd(line, i);
      const std::string_view word = line.substr(i, end - i);
      if (IsArduinoBinary(word)) {
        sink.OnCode(*Parsed("0b" + std::string(word.substr(1)), word, width_));
        i = end;
        subscript_ = false;
        directiveMayFollow_ = false;
        continue;
      }
      const bool dotted = i > 0 && line[i - 1] == '.';
      if ((dotted || directiveMayFollow_) &&
          std::any_of(kDataDirectives.begin(), kDataDirectives.end(),
                      [word](std::string_view d) { return EqualsLower(word, d); })) {
        assembler_ = true;
      }
      const std::size_t next = SkipSpaces(line, end);
      // A label: a directive may follow it.
      directiveMayFollow_ = next < line.size() && line[next] == ':' &&
                            (next + 1 >= line.size() || line[next + 1] != ':');
      subscript_ = true;
      i = end;
      continue;
    }
    const bool negative = c == '-' && i + 1 < line.size() && IsDigit(line[i + 1]);
    const bool dollar = c == '$' && i + 1 < line.size() && IsHexDigit(line[i + 1]);
    if (IsDigit(c) || negative || dollar) {
      std::size_t end = i + 1;
      while (end < line.size() && IsNumberCharacter(line[end])) {
        ++end;
      }
      const std::string_view token = line.substr(i, end - i);
      const std::size_t next = SkipSpaces(line, end);
      i = end;
      subscript_ = false;
      directiveMayFollow_ = false;
      if (!negative && next < line.size() && line[next] == ':' &&
          (next + 1 >= line.size() || line[next + 1] != ':')) {
        // A dict's key, as in {0: 0x3F}: the character, not its code.
        continue;
      }
      if (token.size() > kLongestCode) {
        // Named by its start: the message stays one short line.
        const std::string start = Quoted(token.substr(0, kShownOfLongCode));
        return fail(start.substr(0, start.size() - 1) +
                        "...' is not a code: " + std::to_string(token.size()) + " bytes long",
                    token);
      }
      const Expected<std::uint32_t> code = ReadNumber(token, width_);
      if (!code) {
        return fail(code.error(), token);
      }
      sink.OnCode(*code);
      continue;
    }
    if (c == '[' && subscript_) {
      // An array's size, as in font[16]: not a code.
      const std::size_t close = line.find(']', i);
      i = close == std::string_view::npos ? line.size() : close + 1;
      continue;
    }
    subscript_ = c == ']';
    directiveMayFollow_ = directiveMayFollow_ && c == ':';
    ++i;
  }
  if (!ends) {
    columnBase_ += ColumnOf(line, line.size()) - 1;
    return true;
  }
  sink.OnLineEnd();
  ++line_;
  StartLine();
  return true;
}

}  // namespace segcode
