// The digits of a code written as text, as both the byte-sized and the wide codes read them: the
// base its prefix gives and the value of each digit.
#pragma once

#include <string_view>

namespace segcode {

/// A code's digits after its prefix: "0x" or "0X" hexadecimal, "0b" or "0B" binary, none decimal.
struct CodeDigits {
  int base = 10;
  /// The base's name, as errors call a digit that is not one of it.
  const char* kind = "decimal";
  std::string_view digits;
};

/// Splits `text` into its prefix's base and the digits after it.
constexpr CodeDigits SplitCodePrefix(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return {16, "hexadecimal", text.substr(2)};
  }
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
    return {2, "binary", text.substr(2)};
  }
  return {10, "decimal", text};
}

/// The value of a hexadecimal digit in either case, or -1 for any other character.
constexpr int DigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace segcode
