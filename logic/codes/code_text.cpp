// Reading codes from text, with errors that say what is wrong with the text.
#include "codes/code_text.h"

#include <algorithm>
#include <string>

#include "codes/code_digits.h"
#include "text/plain_text.h"
#include "text/utf8_decoder.h"

namespace segcode {
namespace {

constexpr unsigned kMaxCode = 255;

bool IsSeparator(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case ',':
    case ';':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

// The code `text` is, or why it is none: the words that follow the quoted text in a message.
Expected<std::uint8_t> Read(std::string_view text) {
  using Result = Expected<std::uint8_t>;
  if (text.empty()) {
    return Result::Failure("an empty text is not a code");
  }
  if (text.front() == '-') {
    return Result::Failure("is not a code: codes are 0 to 255");
  }
  const auto [base, kind, digits] = SplitCodePrefix(text);
  if (digits.empty()) {
    return Result::Failure("has no digits after its prefix");
  }
  unsigned value = 0;
  bool tooLarge = false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const char c = digits[i];
    const int digit = DigitValue(c);
    if (digit < 0 || digit >= base) {
      // Only a text that is a code in hexadecimal gets the hint; a word or Arduino's B01111110
      // would get a wrong one.
      const bool hex =
          std::all_of(text.begin(), text.end(), [](char h) { return DigitValue(h) >= 0; });
      if (base == 10 && hex && text.size() <= 2) {
        return Result::Failure("is not a code: hexadecimal codes start with 0x, as in " +
                               EscapedText("0x" + std::string(text)));
      }
      return Result::Failure("is not a code: " + Quoted(CharacterAt(digits, i)) + " is not a " +
                             kind + " digit");
    }
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > kMaxCode) {
      tooLarge = true;
      value = kMaxCode + 1;
    }
  }
  if (tooLarge) {
    std::string message = "is out of range: codes are 0 to 255";
    // 16, 32 and 64 bits: a byte read from a wider register, or sign-extended into one.
    if (base == 16 && (digits.size() == 4 || digits.size() == 8 || digits.size() == 16)) {
      message += " (as a wider register's value, its low byte is 0x" +
                 EscapedText(digits.substr(digits.size() - 2)) + ")";
    }
    return Result::Failure(message);
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string_view CharacterAt(std::string_view text, std::size_t index) {
  Utf8Decoder utf8;
  for (std::size_t end = index; end < text.size(); ++end) {
    const Utf8Decoder::Step step = utf8.Push(static_cast<unsigned char>(text[end]));
    if (step == Utf8Decoder::Step::Character) {
      return text.substr(index, end + 1 - index);
    }
    if (step == Utf8Decoder::Step::Bad) {
      break;
    }
  }
  return text.substr(index, 1);
}

Expected<std::uint8_t> ParseCode(std::string_view text) {
  Expected<std::uint8_t> code = Read(text);
  if (code || text.empty()) {
    return code;
  }
  return Expected<std::uint8_t>::Failure(Quoted(text) + " " + code.error());
}

Expected<std::uint8_t> ParseCodeAt(std::string_view text, std::uint64_t line,
                                   std::uint64_t column) {
  Expected<std::uint8_t> code = Read(text);
  if (code) {
    return code;
  }
  return Expected<std::uint8_t>::Failure(Quoted(text) + " (line " + std::to_string(line) +
                                         ", column " + std::to_string(column) + ") " +
                                         code.error());
}

std::vector<std::string_view> SplitCodeList(std::string_view list) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start < list.size()) {
    while (start < list.size() && IsSeparator(list[start])) {
      ++start;
    }
    std::size_t end = start;
    while (end < list.size() && !IsSeparator(list[end])) {
      ++end;
    }
    if (end > start) {
      pieces.push_back(list.substr(start, end - start));
    }
    start = end;
  }
  return pieces;
}

}  // namespace segcode
