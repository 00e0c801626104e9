// Codes written as text: 0x3F, 0b00111111 or 63, one at a time or a pasted list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "expected.h"

namespace segcode {

/// Reads one code: "0x" or "0X" and hexadecimal digits in either case, "0b" or "0B" and binary
/// digits, or decimal digits; 0 to 255. "3F", "256", "-1", "0x" and "0x1FF" are errors that quote
/// the text.
Expected<std::uint8_t> ParseCode(std::string_view text);

/// As ParseCode(), with the place of the text in the error: "'0x1FF' (line 2, column 7) is out of
/// range: codes are 0 to 255".
Expected<std::uint8_t> ParseCodeAt(std::string_view text, std::uint64_t line, std::uint64_t column);

/// The pieces of a list of codes separated by white space, commas, braces or semicolons, so that
/// a pasted C initializer such as "{0x3F, 0x06};" gives "0x3F" and "0x06".
std::vector<std::string_view> SplitCodeList(std::string_view list);

/// The whole UTF-8 character that starts at byte `index` of `text`, or that byte alone when it
/// starts none: what an error quotes as the character that is not a digit.
std::string_view CharacterAt(std::string_view text, std::size_t index);

}  // namespace segcode
