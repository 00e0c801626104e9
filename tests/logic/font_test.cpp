// The whole font under every preset and both polarities, against codes written out here, and
// decoding each encoded character back to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calculator/character_tables.h"
#include "digit/decoding.h"
#include "digit/wiring.h"
#include "font/font.h"
#include "lit.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

// Holds one character's expected results, written by hand: its lit segments by name and its code
// in each preset order. The Font tests look the character up and compare its shape and encoded
// bytes with the row, so the expected codes do not depend on Encode. The Decode tests go the other
// way, from a code back to segments and characters.
struct FontRow {
  char32_t character;
  const char* lit;
  // Segment a is bit 0 and dp bit 7: b and c are bits 1 and 2, so 1 is 0x06.
  unsigned dpA;
  // The same bits in reverse, a in bit 7 and dp in bit 0, which turns 0x06 into 0x60.
  unsigned aDp;
  // dp stays in bit 7 while a to g run down from bit 6 to bit 0: b and c are bits 5 and 4, 0x30.
  unsigned max7219;
};

// Common cathode codes in the three preset orders; the font order is this order.
constexpr FontRow kFont[] = {
    {U'0', "a b c d e f", 0x3F, 0xFC, 0x7E},
    {U'1', "b c", 0x06, 0x60, 0x30},
    {U'2', "a b d e g", 0x5B, 0xDA, 0x6D},
    {U'3', "a b c d g", 0x4F, 0xF2, 0x79},
    {U'4', "b c f g", 0x66, 0x66, 0x33},
    {U'5', "a c d f g", 0x6D, 0xB6, 0x5B},
    {U'6', "a c d e f g", 0x7D, 0xBE, 0x5F},
    {U'7', "a b c", 0x07, 0xE0, 0x70},
    {U'8', "a b c d e f g", 0x7F, 0xFE, 0x7F},
    {U'9', "a b c d f g", 0x6F, 0xF6, 0x7B},
    {U'A', "a b c e f g", 0x77, 0xEE, 0x77},
    {U'a', "a b c e f g", 0x77, 0xEE, 0x77},
    {U'B', "c d e f g", 0x7C, 0x3E, 0x1F},
    {U'b', "c d e f g", 0x7C, 0x3E, 0x1F},
    {U'C', "a d e f", 0x39, 0x9C, 0x4E},
    {U'c', "d e g", 0x58, 0x1A, 0x0D},
    {U'D', "b c d e g", 0x5E, 0x7A, 0x3D},
    {U'd', "b c d e g", 0x5E, 0x7A, 0x3D},
    {U'E', "a d e f g", 0x79, 0x9E, 0x4F},
    {U'e', "a d e f g", 0x79, 0x9E, 0x4F},
    {U'F', "a e f g", 0x71, 0x8E, 0x47},
    {U'f', "a e f g", 0x71, 0x8E, 0x47},
    {U'G', "a c d e f", 0x3D, 0xBC, 0x5E},
    {U'g', "a c d e f", 0x3D, 0xBC, 0x5E},
    {U'H', "b c e f g", 0x76, 0x6E, 0x37},
    {U'h', "c e f g", 0x74, 0x2E, 0x17},
    {U'I', "e f", 0x30, 0x0C, 0x06},
    {U'i', "e", 0x10, 0x08, 0x04},
    {U'J', "b c d e", 0x1E, 0x78, 0x3C},
    {U'j', "b c d e", 0x1E, 0x78, 0x3C},
    {U'L', "d e f", 0x38, 0x1C, 0x0E},
    {U'l', "d e f", 0x38, 0x1C, 0x0E},
    {U'N', "a b c e f", 0x37, 0xEC, 0x76},
    {U'n', "c e g", 0x54, 0x2A, 0x15},
    {U'O', "a b c d e f", 0x3F, 0xFC, 0x7E},
    {U'o', "c d e g", 0x5C, 0x3A, 0x1D},
    {U'P', "a b e f g", 0x73, 0xCE, 0x67},
    {U'p', "a b e f g", 0x73, 0xCE, 0x67},
    {U'Q', "a b c f g", 0x67, 0xE6, 0x73},
    {U'q', "a b c f g", 0x67, 0xE6, 0x73},
    {U'R', "e g", 0x50, 0x0A, 0x05},
    {U'r', "e g", 0x50, 0x0A, 0x05},
    {U'S', "a c d f g", 0x6D, 0xB6, 0x5B},
    {U's', "a c d f g", 0x6D, 0xB6, 0x5B},
    {U'T', "d e f g", 0x78, 0x1E, 0x0F},
    {U't', "d e f g", 0x78, 0x1E, 0x0F},
    {U'U', "b c d e f", 0x3E, 0x7C, 0x3E},
    {U'u', "c d e", 0x1C, 0x38, 0x1C},
    {U'Y', "b c d f g", 0x6E, 0x76, 0x3B},
    {U'y', "b c d f g", 0x6E, 0x76, 0x3B},
    {U'Z', "a b d e g", 0x5B, 0xDA, 0x6D},
    {U'z', "a b d e g", 0x5B, 0xDA, 0x6D},
    {U'-', "g", 0x40, 0x02, 0x01},
    {U'_', "d", 0x08, 0x10, 0x08},
    {U' ', "", 0x00, 0x00, 0x00},
    {U'=', "d g", 0x48, 0x12, 0x09},
    {U'"', "b f", 0x22, 0x44, 0x22},
    {U'\'', "b", 0x02, 0x40, 0x20},
    {U'\u00B0', "a b f g", 0x63, 0xC6, 0x63},
    {U'[', "a d e f", 0x39, 0x9C, 0x4E},
    {U']', "a b c d", 0x0F, 0xF0, 0x78},
};

std::string Name(char32_t c) {
  std::string text;
  AppendUtf8(text, c);
  return "'" + text + "'";
}

// Returns a reference into the list WiringPresets() gives, so that list has to outlive the call.
// An unknown name throws, which fails the test instead of checking a row against the wrong wiring.
const Wiring& Preset(std::string_view name) {
  for (const WiringPreset& preset : WiringPresets()) {
    if (preset.name == name) {
      return preset.wiring;
    }
  }
  throw std::logic_error("no preset");
}

TEST(Font, HoldsExactlyTheseCharactersInThisOrder) {
  const Font font;
  // Fatal on a mismatch, because the loop below uses kFont's index on the glyphs and would run
  // past the end of a shorter font.
  ASSERT_EQ(font.Glyphs().size(), std::size(kFont));
  for (std::size_t i = 0; i < std::size(kFont); ++i) {
    EXPECT_EQ(font.Glyphs()[i].character, kFont[i].character) << i;
    EXPECT_EQ(font.Glyphs()[i].shape, MaskOf(Lit(kFont[i].lit))) << Name(kFont[i].character);
  }
}

TEST(Font, EveryCharacterUnderEveryPresetAndPolarity) {
  const Font font;
  for (const FontRow& row : kFont) {
    const auto shape = font.Shape(row.character);
    ASSERT_TRUE(shape.has_value()) << Name(row.character);
    // std::pair's deduction turns each name into a const char*, so names of different lengths
    // still give one pair type, as the braced list needs.
    for (const auto& [preset, code] : {std::pair{"dp-a", row.dpA}, std::pair{"a-dp", row.aDp},
                                       std::pair{"max7219", row.max7219}}) {
      const Wiring& wiring = Preset(preset);
      EXPECT_EQ(WithPolarity(wiring.Encode(*shape), Polarity::CommonCathode), code)
          << Name(row.character) << " " << preset;
      // Common anode inverts all eight bits, and 255 - code does the same: 0x3F for 0 becomes
      // 0xC0. The unlit dp therefore reads as 1.
      EXPECT_EQ(WithPolarity(wiring.Encode(*shape), Polarity::CommonAnode), 255 - code)
          << Name(row.character) << " " << preset << " anode";
    }
  }
}

// No shape means nullopt, not an empty mask: a space has a shape, with code 0x00. The list
// includes near misses such as /, just before 0 in ASCII, and U+2212, which looks like the hyphen.
TEST(Font, CharactersWithoutShape) {
  const Font font;
  for (const char32_t c : {U'K', U'k', U'M', U'm', U'V', U'v', U'W', U'w', U'X', U'x', U'.', U',',
                           U'\n', U'\t', U'\0', U'/', U'\u00B1', U'\u2212', U'\U0001F600'}) {
    EXPECT_EQ(font.Shape(c), std::nullopt) << static_cast<unsigned>(c);
  }
}

TEST(Font, VariantsChangeOnlyTheirDigits) {
  struct Case {
    ShapeVariants variants;
    char32_t character;
    const char* lit;
  };
  // Dropping the tails takes a from 6 and d from 9; the hook adds f to 7.
  for (const Case& c :
       {Case{{true, false}, U'6', "c d e f g"}, Case{{true, false}, U'9', "a b c f g"},
        Case{{false, true}, U'7', "a b c f"}, Case{{true, true}, U'7', "a b c f"},
        Case{{true, true}, U'6', "c d e f g"}}) {
    const Font font(c.variants);
    EXPECT_EQ(font.Shape(c.character), MaskOf(Lit(c.lit))) << Name(c.character);
    std::size_t changed = 0;
    for (const FontRow& row : kFont) {
      // An empty optional differs from every mask, so a character that a variant lost would count
      // as changed too. With both variants on, 6, 9 and 7 differ and the total is 3.
      changed += font.Shape(row.character) != MaskOf(Lit(row.lit)) ? 1 : 0;
    }
    EXPECT_EQ(changed, (c.variants.noTails ? 2U : 0U) + (c.variants.hookedSeven ? 1U : 0U));
  }
}

// The window's characters are the font's: same shapes, so the same codes and texts as before.
TEST(Font, WindowPatternsAreTheFontsShapes) {
  const Font font;
  for (std::size_t i = 0; i < kCharacterCount; ++i) {
    EXPECT_EQ(MaskOf(CharacterPatterns()[i].lit), font.Shape(kHexCharacters[i]));
    EXPECT_EQ(CharacterList()[i], kHexCharacters.substr(i, 1));
  }
  EXPECT_EQ(PolarityWord(Polarity::CommonCathode), "\xE5\x85\xB1\xE9\x98\xB4");
  EXPECT_EQ(PolarityWord(Polarity::CommonAnode), "\xE5\x85\xB1\xE9\x98\xB3");
}

TEST(Decode, FindsEveryEncodedCharacterUnderEveryWiringPolarityAndVariant) {
  for (const ShapeVariants variants : {ShapeVariants{}, ShapeVariants{true, true}}) {
    const Font font(variants);
    for (const WiringPreset& preset : WiringPresets()) {
      for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
        for (const Glyph& glyph : font.Glyphs()) {
          for (const bool point : {false, true}) {
            // Bit 7 of a mask is dp, which no glyph uses. With the point set, the decoded mask
            // must keep it and the character must still be found.
            const auto lit = static_cast<SegmentMask>(glyph.shape | (point ? 0x80U : 0U));
            const auto code = WithPolarity(preset.wiring.Encode(lit), polarity);
            const Decoded decoded = Decode(code, preset.wiring, polarity, font);
            EXPECT_EQ(decoded.lit, lit);
            // A lower-case letter that shares its shape is found as its upper case.
            char32_t wanted = glyph.character;
            // a shares A's shape, so A is expected; h is 0x74 and H 0x76, so h stays.
            if (wanted >= U'a' && wanted <= U'z' && font.Shape(wanted - 32) == glyph.shape) {
              wanted -= 32;
            }
            // Looks for membership, not equality, because a shape can belong to several
            // characters: 0 and O are both 0x3F.
            EXPECT_NE(std::find(decoded.characters.begin(), decoded.characters.end(), wanted),
                      decoded.characters.end())
                << Name(glyph.character) << " " << preset.name;
          }
        }
      }
    }
  }
}

TEST(Decode, ListsEveryCharacterOfTheShapeInFontOrder) {
  struct Case {
    unsigned code;
    std::u32string characters;
  };
  const Font font;
  // The codes have a in bit 0: 0x58 is bits 3, 4 and 6, d e g, which is c. Bit 7 does not affect
  // the match, so 0xBF lists the same as 0x3F. 0x49, a d g, matches no character and gives an
  // empty list.
  for (const Case& c :
       {Case{0x3F, U"0O"}, Case{0xBF, U"0O"}, Case{0x77, U"A"}, Case{0x74, U"h"}, Case{0x76, U"H"},
        Case{0x58, U"c"}, Case{0x39, U"C["}, Case{0x5B, U"2Z"}, Case{0x6D, U"5S"}, Case{0x7C, U"B"},
        Case{0x67, U"Q"}, Case{0x00, U" "}, Case{0x80, U" "}, Case{0x63, U"\u00B0"},
        Case{0x49, U""}, Case{0xFF, U"8"}}) {
    const Decoded decoded =
        Decode(static_cast<std::uint8_t>(c.code), DefaultWiring(), Polarity::CommonCathode, font);
    EXPECT_EQ(std::u32string(decoded.characters.begin(), decoded.characters.end()), c.characters)
        << std::hex << c.code;
  }
  // Without tails, 6 is b's shape and 9 is q's, so both are read either way.
  const Font noTails(ShapeVariants{true, false});
  // 6 precedes B in the font and so in the list; b has B's shape and is left out.
  const auto six = Decode(0x7C, DefaultWiring(), Polarity::CommonCathode, noTails).characters;
  EXPECT_EQ(std::u32string(six.begin(), six.end()), U"6B");
}

}  // namespace
}  // namespace segcode
