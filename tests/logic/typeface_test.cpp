// The typefaces against Linux's own maps byte for byte, and the characters drawn otherwise: read
// from the command line's text, written back so that a shell keeps them whole, and drawn on top of
// any typeface.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "font/font.h"
#include "font/kernel_map.h"
#include "lit.h"

namespace segcode {
namespace {

// The bytes of MAP_ASCII7SEG_ALPHANUM and MAP_ASCII7SEG_ALPHANUM_LC as the kernel's header builds
// them (bit 0 = a ... bit 6 = g), 128 to a map.
constexpr std::array<std::uint8_t, kKernelMapSize> kLinuxMap{
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x30, 0x22, 0x36, 0x6D, 0x24, 0x7D, 0x20, 0x39, 0x0F, 0x76, 0x46, 0x10, 0x40, 0x10, 0x52,
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x48, 0x48, 0x61, 0x48, 0x43, 0x27,
    0x7B, 0x77, 0x7F, 0x39, 0x3F, 0x79, 0x71, 0x6F, 0x76, 0x06, 0x0E, 0x76, 0x38, 0x37, 0x37, 0x3F,
    0x73, 0x3F, 0x77, 0x6D, 0x78, 0x3E, 0x3E, 0x7E, 0x76, 0x66, 0x5B, 0x39, 0x64, 0x0F, 0x23, 0x08,
    0x02, 0x77, 0x7C, 0x58, 0x5E, 0x79, 0x71, 0x6F, 0x74, 0x04, 0x0C, 0x74, 0x38, 0x37, 0x54, 0x5C,
    0x73, 0x67, 0x50, 0x6D, 0x78, 0x1C, 0x1C, 0x7E, 0x76, 0x6E, 0x5B, 0x39, 0x30, 0x0F, 0x01, 0x00,
};
// Differs from kLinuxMap only in the entries for A to Z, which hold the shapes of a to z: 'B' is
// 0x7C here, as 'b' is, where kLinuxMap has 0x7F. Entries whose two cases look alike, such as 'A'
// at 0x77, are the same in both maps.
constexpr std::array<std::uint8_t, kKernelMapSize> kLinuxLowerCaseMap{
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x30, 0x22, 0x36, 0x6D, 0x24, 0x7D, 0x20, 0x39, 0x0F, 0x76, 0x46, 0x10, 0x40, 0x10, 0x52,
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x48, 0x48, 0x61, 0x48, 0x43, 0x27,
    0x7B, 0x77, 0x7C, 0x58, 0x5E, 0x79, 0x71, 0x6F, 0x74, 0x04, 0x0C, 0x74, 0x38, 0x37, 0x54, 0x5C,
    0x73, 0x67, 0x50, 0x6D, 0x78, 0x1C, 0x1C, 0x7E, 0x76, 0x6E, 0x5B, 0x39, 0x64, 0x0F, 0x23, 0x08,
    0x02, 0x77, 0x7C, 0x58, 0x5E, 0x79, 0x71, 0x6F, 0x74, 0x04, 0x0C, 0x74, 0x38, 0x37, 0x54, 0x5C,
    0x73, 0x67, 0x50, 0x6D, 0x78, 0x1C, 0x1C, 0x7E, 0x76, 0x6E, 0x5B, 0x39, 0x30, 0x0F, 0x01, 0x00,
};

TEST(Typeface, LinuxMapsAreTheKernelsByteForByte) {
  EXPECT_EQ(KernelSegmentMap(Font({}, Typeface::Linux)), kLinuxMap);
  EXPECT_EQ(KernelSegmentMap(Font({}, Typeface::LinuxLowerCase)), kLinuxLowerCaseMap);
}

TEST(Typeface, EveryPrintableAsciiCharacterHasAShapeInLinuxFonts) {
  for (const Typeface typeface : {Typeface::Linux, Typeface::LinuxLowerCase}) {
    const Font font({}, typeface);
    // Runs from the space, 0x20, to '~', 0x7E, which makes the 95 glyphs expected below.
    // has_value() is the right question because the space has a shape with no segment lit, and a
    // test for a mask other than 0 would reject it.
    for (char32_t c = U' '; c < 0x7F; ++c) {
      EXPECT_TRUE(font.Shape(c).has_value()) << static_cast<unsigned>(c);
    }
    EXPECT_EQ(font.Glyphs().size(), 95U);
    // The kernel maps hold 0x00 for the tab and for 0x7F, just as for the space. The font must
    // still tell them apart: a blank shape for the space, no shape at all for these.
    EXPECT_EQ(font.Shape(U'\t'), std::nullopt);
    EXPECT_EQ(font.Shape(0x7F), std::nullopt);
    EXPECT_EQ(font.Shape(U'\u00B0'), std::nullopt);
  }
}

// The digits are the same whatever the typeface, and so are the variants on them.
TEST(Typeface, DigitsAndVariantsAreTheSameInEveryTypeface) {
  for (const ShapeVariants variants : {ShapeVariants{}, ShapeVariants{true, true}}) {
    const Font ours(variants);
    for (const TypefaceName& entry : Typefaces()) {
      const Font font(variants, entry.typeface);
      for (char32_t c = U'0'; c <= U'9'; ++c) {
        EXPECT_EQ(font.Shape(c), ours.Shape(c)) << entry.name << " " << static_cast<char>(c);
        // The ten digits come first in Glyphs(), in ascending order, in each typeface, so a
        // digit's index is its value.
        EXPECT_EQ(font.Glyphs()[c - U'0'].character, c);
      }
    }
  }
}

TEST(Typeface, NamesReadBack) {
  for (const TypefaceName& entry : Typefaces()) {
    const Expected<Typeface> read = ParseTypeface(entry.name);
    ASSERT_TRUE(read.ok()) << entry.name;
    EXPECT_EQ(*read, entry.typeface);
    EXPECT_EQ(TypefaceNameOf(entry.typeface), entry.name);
  }
  // Names are matched with their case, and the error lists the names that are accepted.
  EXPECT_EQ(ParseTypeface("Linux").error(), "'Linux' is not a font (segcode, linux, linux-lc)");
}

TEST(Typeface, AMapReadBackNamesItsTypefaceAndWhatItDrawsOtherwise) {
  const KernelMapReading fromLinux = ReadKernelMap(kLinuxMap);
  EXPECT_EQ(fromLinux.typeface, Typeface::Linux);
  EXPECT_TRUE(fromLinux.shapes.empty());
  EXPECT_EQ(ReadKernelMap(kLinuxLowerCaseMap).typeface, Typeface::LinuxLowerCase);

  // A copy that can be changed, since kLinuxMap is constexpr. Two altered entries must not keep
  // the map from being recognised as Linux; they come back as shapes drawn on top of it.
  auto changed = kLinuxMap;
  changed['I'] = 0x30;
  // A character blanked with 0 is a difference like any other, so it has to be reported with shape
  // 0 and not passed over as missing.
  changed['!'] = 0;
  const KernelMapReading reading = ReadKernelMap(changed);
  EXPECT_EQ(reading.typeface, Typeface::Linux);
  ASSERT_EQ(reading.shapes.size(), 2U);
  // The shapes come in the order of their character codes, '!' (0x21) before 'I' (0x49), not in
  // the order in which the entries were changed.
  EXPECT_EQ(reading.shapes[0].character, U'!');
  EXPECT_EQ(reading.shapes[0].shape, 0);
  EXPECT_EQ(reading.shapes[1].character, U'I');
  EXPECT_EQ(reading.shapes[1].shape, 0x30);
  // The map of the shapes written back is the map read.
  EXPECT_EQ(KernelSegmentMap(Font({}, reading.typeface, reading.shapes)), changed);

  EXPECT_EQ(ReadKernelMap(KernelSegmentMap(Font())).typeface, Typeface::Segcode);
}

struct ShapeCase {
  const char* text;
  char32_t character;
  const char* lit;
};

class ShapeTexts : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTexts, ReadAsTheSegmentsTheyName) {
  const ShapeCase& row = GetParam();
  const Expected<Glyph> glyph = ParseShape(row.text);
  ASSERT_TRUE(glyph.ok()) << glyph.error();
  EXPECT_EQ(glyph->character, row.character);
  EXPECT_EQ(glyph->shape, MaskOf(Lit(row.lit)));
}

// Separators are optional and the order of the names does not matter. In "abcddp" the first d is
// the segment d and the following dp is one name. In "==d g" the first '=' is the character being
// drawn and the second divides it from the segments.
INSTANTIATE_TEST_SUITE_P(
    Shape, ShapeTexts,
    testing::Values(ShapeCase{"I=b c", U'I', "b c"}, ShapeCase{"I=b,c", U'I', "b c"},
                    ShapeCase{"I=cb", U'I', "b c"}, ShapeCase{"i=c", U'i', "c"},
                    // dp is one name, also run together with d before it.
                    ShapeCase{"B=abcddp efg", U'B', "a b c d e f g dp"},
                    ShapeCase{"B=dp", U'B', "dp"}, ShapeCase{"K=blank", U'K', ""},
                    ShapeCase{"==d g", U'=', "d g"}, ShapeCase{"U+0020=a", U' ', "a"},
                    ShapeCase{"u+1F600=g", U'\U0001F600', "g"},
                    ShapeCase{"\xC2\xB0=a b f g", U'\u00B0', "a b f g"}));

TEST(Shape, BadTextsSayWhatIsWrong) {
  struct Bad {
    const char* text;
    const char* error;
  };
  // The rows tell apart a missing '=', an empty segment list, an unknown or repeated name and a
  // bad character. "=b" fails because its '=' is the character itself, with no second '=' after
  // it. D800 is a surrogate, so it is no character although its digits are valid hex.
  for (const Bad& row : {
           Bad{"I", "'I' is not C=SEGMENTS, such as 'I=b c'"},
           Bad{"=b", "'=b' is not C=SEGMENTS, such as 'I=b c'"},
           Bad{"I=", "'I=' lights no segment: name them, such as 'I=b c', or say 'blank'"},
           Bad{"I= , ", "'I= , ' lights no segment: name them, such as 'I=b c', or say 'blank'"},
           Bad{"I=b h", "'h' in 'I=b h' is not a segment name (a, b, c, d, e, f, g, dp)"},
           Bad{"I=b c b", "'b' is given twice in 'I=b c b'"},
           Bad{"IJ=b c", "'IJ=b c': the shape is for one character, before '=' (or U+XXXX)"},
           Bad{"U+D800=a", "'U+D800' is not a code point such as U+0020"},
           Bad{"U+12G=a", "'U+12G' is not a code point such as U+0020"},
       }) {
    const Expected<Glyph> glyph = ParseShape(row.text);
    ASSERT_FALSE(glyph.ok()) << row.text;
    EXPECT_EQ(glyph.error(), row.error);
  }
}

// What detect writes reads back as the same glyph, and holds no character a shell would split
// the word at or take as a pattern.
TEST(Shape, TextReadsBackAndSurvivesWordSplitting) {
  std::vector<Glyph> glyphs;
  const Font linuxFont({}, Typeface::Linux);
  for (const Glyph& glyph : linuxFont.Glyphs()) {
    glyphs.push_back(glyph);
    // The same shape with dp, bit 7, added, so that each character is written and read back both
    // with and without it.
    glyphs.push_back({glyph.character, static_cast<SegmentMask>(glyph.shape | 0x80U)});
  }
  glyphs.push_back({U'\u00B0', 0x63});
  // A tab in the text would split the word, so the character has to be written in another form, as
  // the space is with U+0020.
  glyphs.push_back({U'\t', 0x01});
  for (const Glyph& glyph : glyphs) {
    const std::string text = ShapeText(glyph);
    // Besides white space this covers *, ? and [, which a shell takes as patterns. All three are
    // among the printable characters of the Linux font, so the loop does meet them.
    EXPECT_EQ(text.find_first_of(" \t\n*?["), std::string::npos) << text;
    const Expected<Glyph> back = ParseShape(text);
    ASSERT_TRUE(back.ok()) << text << ": " << back.error();
    EXPECT_EQ(back->character, glyph.character) << text;
    EXPECT_EQ(back->shape, glyph.shape) << text;
  }
  // Segments are joined by commas because spaces would split the word; ParseShape takes either.
  EXPECT_EQ(ShapeText({U'I', 0x06}), "I=b,c");
  EXPECT_EQ(ShapeText({U' ', 0x00}), "U+0020=blank");
  EXPECT_EQ(ShapeText({U'B', 0xFF}), "B=a,b,c,d,e,f,g,dp");
}

TEST(Shape, DrawnOnTopOfAnyTypeface) {
  const std::array<Glyph, 3> redrawn{
      {{U'I', MaskOf(Lit("b c"))}, {U'K', MaskOf(Lit("b c e f g dp"))}, {U'I', MaskOf(Lit("f"))}}};
  for (const TypefaceName& entry : Typefaces()) {
    const Font plain({}, entry.typeface);
    const Font font(ShapeVariants{true, false}, entry.typeface, redrawn);
    // A later shape for the same character wins.
    EXPECT_EQ(font.Shape(U'I'), MaskOf(Lit("f"))) << entry.name;
    EXPECT_EQ(font.Shape(U'K'), MaskOf(Lit("b c e f g dp"))) << entry.name;
    // The variant of the 6, without its top bar, still applies when other characters are redrawn.
    EXPECT_EQ(font.Shape(U'6'), MaskOf(Lit("c d e f g"))) << entry.name;
    // Redrawing the capital leaves the small letter as the typeface has it, also in linux-lc,
    // where both start from the same shape.
    EXPECT_EQ(font.Shape(U'i'), plain.Shape(U'i')) << entry.name;
    // Nothing is listed twice; a character the typeface lacks comes last.
    EXPECT_EQ(font.Glyphs().size(), plain.Glyphs().size() + (plain.Shape(U'K') ? 0 : 1));
    if (!plain.Shape(U'K')) {
      EXPECT_EQ(font.Glyphs().back().character, U'K');
    }
  }
}

// A shape that lights dp is read as its character; with dp aside it is read as the character
// whose shape it is, with a point.
TEST(Shape, ADrawingWithDpIsToldFromThePoint) {
  const std::array<Glyph, 1> redrawn{{{U'B', 0xFF}}};
  const Font font({}, Typeface::Segcode, redrawn);
  // 0xFF has two readings: the 8, 0x7F, with a point, and the redrawn B, whose own shape includes
  // dp. Without dp, 0x7F is the 8 alone, since B is matched only as a whole. 0xBF is 0x3F with a
  // point, the shape shared by 0 and O.
  EXPECT_EQ(font.CharactersOf(0xFF), (std::vector<char32_t>{U'8', U'B'}));
  EXPECT_EQ(font.CharactersOf(0x7F), (std::vector<char32_t>{U'8'}));
  EXPECT_EQ(font.CharactersOf(0xBF), (std::vector<char32_t>{U'0', U'O'}));
  // The kernel's map has no bit for dp.
  EXPECT_EQ(KernelSegmentMap(font)['B'], 0x7F);
}

TEST(PointMode, HoldsDpWhateverTheShape) {
  // On sets bit 7 and Off clears it whether or not the shape had it, leaving the other seven bits
  // alone; AsDrawn passes the mask through.
  EXPECT_EQ(WithPointMode(0x06, PointMode::On), 0x86);
  EXPECT_EQ(WithPointMode(0x86, PointMode::Off), 0x06);
  EXPECT_EQ(WithPointMode(0x86, PointMode::AsDrawn), 0x86);
  EXPECT_EQ(WithPointMode(0x06, PointMode::AsDrawn), 0x06);
}

}  // namespace
}  // namespace segcode
