// Reading codes from text, with errors that say what is wrong with the text; the same words for a
// code of any width.
#include "codes/code_text.h"

#include <algorithm>
#include <string>

#include "codes/code_digits.h"
#include "digit/segment.h"
#include "text/plain_text.h"
#include "text/utf8_decoder.h"

namespace segcode {
namespace {

constexpr std::size_t kByteBits = 8;

std::uint64_t MaxOf(std::size_t width) { return (std::uint64_t{1} << width) - 1; }

// "0 to 255" for a byte, which is how people write its range; a wider code's top in hexadecimal,
// with the width's digits.
std::string Range(std::size_t width) {
  const std::uint64_t top = MaxOf(width);
  return "codes are 0 to " + (width == kByteBits
                                  ? std::to_string(top)
                                  : FormatHex({static_cast<std::uint32_t>(top), width}));
}

// The code `text` is, or why it is none: the words that follow the quoted text in a message.
Expected<std::uint32_t> Read(std::string_view text, std::size_t width) {
  using Result = Expected<std::uint32_t>;
  if (text.empty()) {
    return Result::Failure("an empty text is not a code");
  }
  if (text.front() == '-') {
    return Result::Failure("is not a code: " + Range(width));
  }
  const auto [base, kind, digits] = SplitCodePrefix(text);
  if (digits.empty()) {
    return Result::Failure("has no digits after its prefix");
  }
  const std::uint64_t maxCode = MaxOf(width);
  std::uint64_t value = 0;
  bool tooLarge = false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const char c = digits[i];
    const int digit = DigitValue(c);
    if (digit < 0 || digit >= base) {
      // Only a text that is a code of this width in hexadecimal gets the hint; a word or
      // Arduino's B01111110 would get a wrong one.
      const bool hex =
          std::all_of(text.begin(), text.end(), [](char h) { return DigitValue(h) >= 0; });
      if (base == 10 && hex && text.size() <= (width + 3) / 4) {
        return Result::Failure("is not a code: hexadecimal codes start with 0x, as in " +
                               EscapedText("0x" + std::string(text)));
      }
      return Result::Failure("is not a code: " + Quoted(CharacterAt(digits, i)) + " is not a " +
                             kind + " digit");
    }
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > maxCode) {
      tooLarge = true;
      value = maxCode + 1;
    }
  }
  if (tooLarge) {
    std::string message = "is out of range: " + Range(width);
    // 16, 32 and 64 bits: a byte read from a wider register, or sign-extended into one.
    if (width == kByteBits && base == 16 &&
        (digits.size() == 4 || digits.size() == 8 || digits.size() == 16)) {
      message += " (as a wider register's value, its low byte is 0x" +
                 EscapedText(digits.substr(digits.size() - 2)) + ")";
    }
    return Result::Failure(message);
  }
  return static_cast<std::uint32_t>(value);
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

Expected<std::uint32_t> ParseCode(std::string_view text, std::size_t width) {
  Expected<std::uint32_t> code = Read(text, width);
  if (code || text.empty()) {
    return code;
  }
  return Expected<std::uint32_t>::Failure(Quoted(text) + " " + code.error());
}

Expected<std::uint8_t> ParseCode(std::string_view text) {
  const Expected<std::uint32_t> code = ParseCode(text, kByteBits);
  if (!code) {
    return Expected<std::uint8_t>::Failure(code.error());
  }
  return static_cast<std::uint8_t>(*code);
}

Expected<std::uint8_t> ParseCodeAt(std::string_view text, std::uint64_t line,
                                   std::uint64_t column) {
  const Expected<std::uint32_t> code = Read(text, kByteBits);
  if (code) {
    return static_cast<std::uint8_t>(*code);
  }
  return Expected<std::uint8_t>::Failure(Quoted(text) + " (line " + std::to_string(line) +
                                         ", column " + std::to_string(column) + ") " +
                                         code.error());
}

std::string FormatHex(SizedCode code) {
  const std::size_t count = (code.width + 3) / 4;
  std::string text = "0x";
  for (std::size_t i = count; i-- > 0;) {
    text += kHexDigits[(code.code >> (4 * i)) & 0xFU];
  }
  return text;
}

std::string FormatBinary(SizedCode code) {
  std::string text = "0b";
  for (std::size_t i = code.width; i-- > 0;) {
    text += ((code.code >> i) & 1U) != 0 ? '1' : '0';
  }
  return text;
}

}  // namespace segcode
