// Codes written as text: 0x3F, 0b00111111 or 63 for a byte, 0x0C3F for a code of 16 bits, read one
// at a time and written with as many digits as the code's width takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "expected.h"

namespace segcode {

/// Reads one code of up to `width` bits (1 to 32): "0x" or "0X" and hexadecimal digits in either
/// case, "0b" or "0B" and binary digits, or decimal digits. "3F", "256", "-1", "0x" and "0x1FF"
/// (for a byte) are errors that quote the text and give the range: "codes are 0 to 255" for a
/// byte, "codes are 0 to 0xFFFF" in hexadecimal for a wider code.
Expected<std::uint32_t> ParseCode(std::string_view text, std::size_t width);

/// ParseCode() of a byte.
Expected<std::uint8_t> ParseCode(std::string_view text);

/// As ParseCode(), with the place of the text in the error: "'0x1FF' (line 2, column 7) is out of
/// range: codes are 0 to 255".
Expected<std::uint8_t> ParseCodeAt(std::string_view text, std::uint64_t line, std::uint64_t column);

/// A code with the number of bits it is written with.
struct SizedCode {
  std::uint32_t code;
  std::size_t width;
};

/// "0x" and as many upper-case hexadecimal digits as the width takes: 0x0C3F for 16 bits.
std::string FormatHex(SizedCode code);
/// "0b" and one binary digit per bit of the width.
std::string FormatBinary(SizedCode code);

/// The whole UTF-8 character that starts at byte `index` of `text`, or that byte alone when it
/// starts none: what an error quotes as the character that is not a digit.
std::string_view CharacterAt(std::string_view text, std::size_t index);

}  // namespace segcode
