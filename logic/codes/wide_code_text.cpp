// Reading and writing wide codes; the messages match those of the byte-sized codes.
#include "codes/wide_code_text.h"

#include <algorithm>

#include "codes/code_digits.h"
#include "codes/code_text.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

// The 64-bit one keeps the shift defined at width 32, where the result is 0xFFFFFFFF.
std::uint64_t MaxOf(std::size_t width) { return (std::uint64_t{1} << width) - 1; }

}  // namespace

std::string FormatWideHex(WideCode code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Rounds up so leftover top bits still get a digit: 10 bits take (10 + 3) / 4 = 3 digits.
  const std::size_t count = (code.width + 3) / 4;
  std::string text = "0x";
  for (std::size_t i = count; i-- > 0;) {
    text += kDigits[(code.code >> (4 * i)) & 0xFU];
  }
  return text;
}

std::string FormatWideBinary(WideCode code) {
  std::string text = "0b";
  // Counting down inside the condition lets the unsigned index reach bit 0 and stop without
  // wrapping in the body.
  for (std::size_t i = code.width; i-- > 0;) {
    text += ((code.code >> i) & 1U) != 0 ? '1' : '0';
  }
  return text;
}

Expected<std::uint32_t> ParseWideCode(std::string_view text, std::size_t width) {
  using Result = Expected<std::uint32_t>;
  const std::uint64_t maxCode = MaxOf(width);
  const std::string range =
      "codes are 0 to " + FormatWideHex({static_cast<std::uint32_t>(maxCode), width});
  if (text.empty()) {
    return Result::Failure("an empty text is not a code");
  }
  // Tested before the prefix is split off, so "-5" is answered with the range and not with a
  // complaint about the character '-'.
  if (text.front() == '-') {
    return Result::Failure(Quoted(text) + " is not a code: " + range);
  }
  const auto [base, kind, digits] = SplitCodePrefix(text);
  if (digits.empty()) {
    return Result::Failure(Quoted(text) + " has no digits after its prefix");
  }
  std::uint64_t value = 0;
  bool tooLarge = false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int digit = DigitValue(digits[i]);
    if (digit < 0 || digit >= base) {
      // As for a byte, only a text that is a code in hexadecimal gets the hint.
      const bool hex =
          std::all_of(text.begin(), text.end(), [](char h) { return DigitValue(h) >= 0; });
      // "3F" gets here at 'F', whose 15 is no decimal digit, and the hint suggests 0x3F.
      if (base == 10 && hex) {
        return Result::Failure(Quoted(text) +
                               " is not a code: hexadecimal codes start with 0x, as in 0x" +
                               std::string(text));
      }
      return Result::Failure(Quoted(text) + " is not a code: " + Quoted(CharacterAt(digits, i)) +
                             " is not a " + kind + " digit");
    }
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    // Holding the value at maxCode + 1 keeps a text of any length from overflowing 64 bits. The
    // loop runs on so that a bad digit further along is reported ahead of the range: at width 8,
    // "300" becomes 256 and fails below, while "300z" fails on 'z'.
    if (value > maxCode) {
      tooLarge = true;
      value = maxCode + 1;
    }
  }
  if (tooLarge) {
    return Result::Failure(Quoted(text) + " is out of range: " + range);
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace segcode
