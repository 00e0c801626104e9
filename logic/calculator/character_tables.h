// The fixed character data: the segment pattern of each hexadecimal character and the two
// ready-made code tables the user copies into firmware.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "digit/segment.h"

namespace segcode {

/// Number of characters with a pattern: "0" to "9" and "A" to "F".
inline constexpr std::size_t kCharacterCount = 16;

/// The segments that show one character; dp is never part of a pattern.
struct CharacterPattern {
  std::string_view character;
  SegmentFlags lit;
};

/// The sixteen patterns in table order, "0" to "9" then "A" to "F".
std::span<const CharacterPattern, kCharacterCount> CharacterPatterns();

/// The sixteen characters in table order, for filling the character selector.
std::span<const std::string_view, kCharacterCount> CharacterList();

/// The pattern of the character equal to `text` (whole text, exact, case-sensitive), or nothing:
/// "a", " 0" and "10" give nothing.
std::optional<SegmentFlags> PatternForCharacter(std::string_view text);

/// The fixed table of "0" to "F" codes for a polarity, always in "dp-a" order and in lower-case
/// hexadecimal: a heading, one space, then sixteen comma-separated codes. UTF-8.
std::string_view CommonOutputText(Polarity polarity);

/// The window's word for a polarity, the heading's start: "共阴" (cathode) or "共阳" (anode).
/// UTF-8.
std::string_view PolarityWord(Polarity polarity);

/// Both polarity words, cathode first: the headings a reader of common-output lines passes over.
std::span<const std::string_view, 2> PolarityWords();

}  // namespace segcode
