// The character patterns and the common-output texts. The texts are written out rather than
// computed so that they stay exactly the strings users have copied into their code for years.
#include "character_tables.h"

namespace segcode {
namespace {

// Columns are segments a, b, c, d, e, f, g, dp. "B" and "D" use the lower-case shapes b and d,
// which cannot be confused with "8" and "0".
constexpr std::array<CharacterPattern, kCharacterCount> kPatterns{{
    {"0", {1, 1, 1, 1, 1, 1, 0, 0}},
    {"1", {0, 1, 1, 0, 0, 0, 0, 0}},
    {"2", {1, 1, 0, 1, 1, 0, 1, 0}},
    {"3", {1, 1, 1, 1, 0, 0, 1, 0}},
    {"4", {0, 1, 1, 0, 0, 1, 1, 0}},
    {"5", {1, 0, 1, 1, 0, 1, 1, 0}},
    {"6", {1, 0, 1, 1, 1, 1, 1, 0}},
    {"7", {1, 1, 1, 0, 0, 0, 0, 0}},
    {"8", {1, 1, 1, 1, 1, 1, 1, 0}},
    {"9", {1, 1, 1, 1, 0, 1, 1, 0}},
    {"A", {1, 1, 1, 0, 1, 1, 1, 0}},
    {"B", {0, 0, 1, 1, 1, 1, 1, 0}},
    {"C", {1, 0, 0, 1, 1, 1, 0, 0}},
    {"D", {0, 1, 1, 1, 1, 0, 1, 0}},
    {"E", {1, 0, 0, 1, 1, 1, 1, 0}},
    {"F", {1, 0, 0, 0, 1, 1, 1, 0}},
}};

constexpr std::array<std::string_view, kCharacterCount> kCharacters = [] {
  std::array<std::string_view, kCharacterCount> characters{};
  for (std::size_t i = 0; i < kCharacterCount; ++i) {
    characters[i] = kPatterns[i].character;
  }
  return characters;
}();

constexpr std::string_view kCommonCathodeText =
    "共阴0-F dp-a "
    "0x3f,0x06,0x5b,0x4f,0x66,0x6d,0x7d,0x07,0x7f,0x6f,0x77,0x7c,0x39,0x5e,0x79,0x71";
constexpr std::string_view kCommonAnodeText =
    "共阳0-F dp-a "
    "0xc0,0xf9,0xa4,0xb0,0x99,0x92,0x82,0xf8,0x80,0x90,0x88,0x83,0xc6,0xa1,0x86,0x8e";

}  // namespace

std::span<const CharacterPattern, kCharacterCount> CharacterPatterns() { return kPatterns; }

std::span<const std::string_view, kCharacterCount> CharacterList() { return kCharacters; }

std::optional<SegmentFlags> PatternForCharacter(std::string_view text) {
  for (const CharacterPattern& pattern : kPatterns) {
    if (pattern.character == text) {
      return pattern.lit;
    }
  }
  return std::nullopt;
}

std::string_view CommonOutputText(Polarity polarity) {
  return polarity == Polarity::CommonCathode ? kCommonCathodeText : kCommonAnodeText;
}

}  // namespace segcode
