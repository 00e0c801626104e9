// The character patterns and the common-output texts. The texts are written out rather than
// computed so that they stay exactly the strings users have copied into their code for years.
#include "calculator/character_tables.h"

#include "digit/wiring.h"
#include "font/font.h"

#include <optional>
#include <stdexcept>

namespace segcode {
namespace {

// The patterns are the font's shapes of "0" to "F", so the window and the command draw alike.
std::array<CharacterPattern, kCharacterCount> MakePatterns() {
  const Font font;
  std::array<CharacterPattern, kCharacterCount> patterns{};
  for (std::size_t i = 0; i < kCharacterCount; ++i) {
    const std::optional<SegmentMask> shape = font.Shape(kHexCharacters[i]);
    if (!shape) {
      throw std::logic_error("the font has no shape for a hexadecimal digit");
    }
    patterns[i] = {kHexCharacters.substr(i, 1), FlagsOf(*shape)};
  }
  return patterns;
}

const std::array<CharacterPattern, kCharacterCount>& Patterns() {
  static const std::array<CharacterPattern, kCharacterCount> patterns = MakePatterns();
  return patterns;
}

constexpr std::array<std::string_view, kCharacterCount> kCharacters = [] {
  std::array<std::string_view, kCharacterCount> characters{};
  for (std::size_t i = 0; i < kCharacterCount; ++i) {
    characters[i] = kHexCharacters.substr(i, 1);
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

std::span<const CharacterPattern, kCharacterCount> CharacterPatterns() { return Patterns(); }

std::span<const std::string_view, kCharacterCount> CharacterList() { return kCharacters; }

std::optional<SegmentFlags> PatternForCharacter(std::string_view text) {
  for (const CharacterPattern& pattern : Patterns()) {
    if (pattern.character == text) {
      return pattern.lit;
    }
  }
  return std::nullopt;
}

std::string_view CommonOutputText(Polarity polarity) {
  return polarity == Polarity::CommonCathode ? kCommonCathodeText : kCommonAnodeText;
}

std::string_view PolarityWord(Polarity polarity) {
  const std::string_view text = CommonOutputText(polarity);
  return text.substr(0, text.find("0-F"));
}

std::span<const std::string_view, 2> PolarityWords() {
  static const std::array<std::string_view, 2> words{PolarityWord(Polarity::CommonCathode),
                                                     PolarityWord(Polarity::CommonAnode)};
  return words;
}

}  // namespace segcode
