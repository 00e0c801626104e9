// Codes wider than a byte written as text: 0x0C3F, 0b0000110000111111 or 3135.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "expected.h"

namespace segcode {

/// Reads one code of up to `width` bits (1 to 32): "0x" and hexadecimal digits, "0b" and binary
/// digits, or decimal digits, as ParseCode reads a byte. Errors quote the text and give the range.
Expected<std::uint32_t> ParseWideCode(std::string_view text, std::size_t width);

/// A code with the number of bits it is written with.
struct WideCode {
  std::uint32_t code;
  std::size_t width;
};

/// "0x" and as many upper-case hexadecimal digits as the width takes: 0x0C3F for 16 bits.
std::string FormatWideHex(WideCode code);
/// "0b" and one binary digit per bit of the width.
std::string FormatWideBinary(WideCode code);

}  // namespace segcode
