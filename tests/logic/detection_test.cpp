// Finding the wiring of a table: tables written by the presets and by random wirings come back
// to exactly the wiring that wrote them; tables that say too little, or that are wrong, are never
// answered with a guess.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "detect/detection.h"
#include "digit/wiring.h"
#include "font/font.h"

namespace segcode {
namespace {

std::u32string Chars(std::string_view text) { return {text.begin(), text.end()}; }

// The table `table` would write: each character's shape, wired and with the polarity applied.
std::vector<std::uint8_t> TableOf(std::u32string_view characters, const Wiring& wiring,
                                  Polarity polarity, ShapeVariants variants = {}) {
  const Font font(variants);
  std::vector<std::uint8_t> codes;
  for (const char32_t c : characters) {
    codes.push_back(WithPolarity(wiring.Encode(*font.Shape(c)), polarity));
  }
  return codes;
}

Wiring Parsed(std::string_view text) { return *ParseWiring(text); }

TableFit Fit(const Wiring& wiring, Polarity polarity, ShapeVariants variants = {}) {
  return {wiring, polarity, variants, {}, Typeface::Segcode, {}, PointMode::AsDrawn};
}

std::string Describe(const TableFit& fit) {
  return fit.wiring.Name() + (fit.polarity == Polarity::CommonAnode ? " anode" : " cathode") +
         (fit.variants.noTails ? " no-tails" : "") +
         (fit.variants.hookedSeven ? " hooked-seven" : "");
}

constexpr std::array<ShapeVariants, 4> kAllVariants{
    {{false, false}, {true, false}, {false, true}, {true, true}}};
constexpr std::array<Polarity, 2> kPolarities{Polarity::CommonCathode, Polarity::CommonAnode};

TEST(Detect, EveryPresetPolarityAndVariantComesBackFromItsOwnTable) {
  const std::u32string characters = Chars(kHexCharacters);
  for (const WiringPreset& preset : WiringPresets()) {
    for (const Polarity polarity : kPolarities) {
      for (const ShapeVariants& variants : kAllVariants) {
        const TableFit wrote = Fit(preset.wiring, polarity, variants);
        SCOPED_TRACE(Describe(wrote));
        const Detection found =
            DetectWiring(TableOf(characters, preset.wiring, polarity, variants), characters);
        ASSERT_EQ(found.fits.size(), 1U);
        EXPECT_EQ(Describe(found.fits[0]), Describe(wrote));
        EXPECT_EQ(found.fits[0].wiring.PresetName(), preset.name);
        EXPECT_TRUE(found.fits[0].otherCase.empty());
      }
    }
  }
}

// The ten digits alone decide the wiring, the polarity and the variants, whichever of the 40320
// orders wrote them.
TEST(Detect, TheDigitsDecideEveryWiring) {
  const std::u32string digits = Chars("0123456789");
  std::array<Segment, kSegmentCount> order{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    order[i] = static_cast<Segment>(i);
  }
  std::size_t checked = 0;
  do {
    const Wiring wiring = *Wiring::FromSegments(order);
    for (const Polarity polarity : kPolarities) {
      for (const ShapeVariants& variants : kAllVariants) {
        const Detection found = DetectWiring(TableOf(digits, wiring, polarity, variants), digits);
        const TableFit wrote = Fit(wiring, polarity, variants);
        if (found.fits.size() != 1 || Describe(found.fits[0]) != Describe(wrote)) {
          FAIL() << Describe(wrote) << ": " << found.fits.size() << " fits";
        }
        ++checked;
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(checked, 40320U * 2 * 4);
}

// Random wirings with random tables: letters, signs and both cases, in random order.
TEST(Detect, SeededRandomWiringsAndTablesComeBack) {
  std::mt19937 random(20240611);
  const std::u32string pool = Chars("0123456789AbCcdEFGHhIiJLNnOoPqrStUuy-_=\"'[]");
  std::array<Segment, kSegmentCount> order{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    order[i] = static_cast<Segment>(i);
  }
  for (int round = 0; round < 2000; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    std::u32string digits = Chars("0123456789");
    std::shuffle(digits.begin(), digits.end(), random);
    std::u32string characters = digits;
    for (int extra = static_cast<int>(random() % 20); extra > 0; --extra) {
      characters.insert(
          characters.begin() + static_cast<std::ptrdiff_t>(random() % (characters.size() + 1)),
          pool[random() % pool.size()]);
    }
    const Wiring wiring = *Wiring::FromSegments(order);
    const Polarity polarity = kPolarities[random() % 2];
    const ShapeVariants variants = kAllVariants[random() % 4];
    const TableFit wrote = Fit(wiring, polarity, variants);
    SCOPED_TRACE(Describe(wrote));
    const Detection found =
        DetectWiring(TableOf(characters, wiring, polarity, variants), characters);
    ASSERT_EQ(found.fits.size(), 1U);
    EXPECT_EQ(Describe(found.fits[0]), Describe(wrote));
    EXPECT_TRUE(found.fits[0].otherCase.empty());
  }
}

struct TooFew {
  const char* characters;
  std::vector<std::uint8_t> codes;
  std::size_t fits;
};

class TooFewCodes : public testing::TestWithParam<TooFew> {};

// Counts worked out by hand: "0" lights six segments, which bits 0 to 5 take in any order (720),
// and bits 6 and 7 take g and dp either way round (2); under common anode 0x3F would light two.
TEST_P(TooFewCodes, CountsTheFitsAndNamesCharactersThatTellThemApart) {
  const TooFew& row = GetParam();
  const std::u32string characters = Chars(row.characters);
  const Detection found = DetectWiring(row.codes, characters);
  ASSERT_EQ(found.fits.size(), row.fits);
  ASSERT_FALSE(found.tellApart.empty());
  // The named characters are new to the table, and their codes single out every fit.
  std::set<std::vector<std::uint8_t>> seen;
  for (const TableFit& fit : found.fits) {
    seen.insert(TableOf({found.tellApart.begin(), found.tellApart.end()}, fit.wiring, fit.polarity,
                        fit.variants));
  }
  EXPECT_EQ(seen.size(), found.fits.size());
  for (const char32_t c : found.tellApart) {
    EXPECT_EQ(characters.find(c), std::u32string::npos);
  }
  EXPECT_TRUE(found.leaveOut.empty());
}

INSTANTIATE_TEST_SUITE_P(Detect, TooFewCodes,
                         testing::Values(TooFew{"0", {0x3F}, 720UL * 2},
                                         TooFew{"01", {0x3F, 0x06}, 2UL * 24 * 2},
                                         TooFew{"8", {0x7F}, 5040},
                                         // Only common anode lights seven segments with one 0 bit.
                                         TooFew{"8", {0x80}, 5040},
                                         // Four bits lit and four dark fit both polarities.
                                         TooFew{"4", {0x0F}, 2UL * 24 * 24},
                                         // Three bits lit: only c has three segments, C has four.
                                         TooFew{"C", {0x58}, 6UL * 120},
                                         TooFew{" ", {0x00}, 40320}));

TEST(Detect, ALetterInItsOtherCaseIsNamed) {
  const std::u32string hex = Chars(kHexCharacters);
  std::vector<std::uint8_t> codes = TableOf(hex, Parsed("max7219"), Polarity::CommonAnode);
  codes[12] = WithPolarity(Parsed("max7219").Encode(0x58), Polarity::CommonAnode);  // c
  const Detection found = DetectWiring(codes, hex);
  ASSERT_EQ(found.fits.size(), 1U);
  EXPECT_EQ(Describe(found.fits[0]), "max7219 anode");
  EXPECT_EQ(found.fits[0].otherCase, std::vector<std::size_t>{12});

  // And the other way: a table for "HELLO" in lower case, given as upper case.
  const std::u32string hello = Chars("hello0123456789");
  const Detection lower = DetectWiring(TableOf(hello, DefaultWiring(), Polarity::CommonCathode),
                                       Chars("HELLO0123456789"));
  ASSERT_EQ(lower.fits.size(), 1U);
  EXPECT_EQ(lower.fits[0].otherCase, (std::vector<std::size_t>{0, 4}));
}

// A variant that no character of the table shows is never reported: the table reads the same
// with and without it, and it would double every count.
TEST(Detect, VariantsOnlyWhenTheTableShowsThem) {
  const std::u32string characters = Chars("0123458ABCDEF");
  const Detection found = DetectWiring(
      TableOf(characters, DefaultWiring(), Polarity::CommonCathode, {true, true}), characters);
  ASSERT_EQ(found.fits.size(), 1U);
  EXPECT_FALSE(found.fits[0].variants.noTails);
  EXPECT_FALSE(found.fits[0].variants.hookedSeven);
}

struct Wrong {
  const char* wiring;
  Polarity polarity;
  // Places of the hex table and the codes written there instead.
  std::vector<std::pair<std::size_t, std::uint8_t>> changes;
  std::vector<std::vector<std::size_t>> leaveOut;
};

class WrongCodes : public testing::TestWithParam<Wrong> {};

TEST_P(WrongCodes, NoFitAndTheCodesToBlame) {
  const Wrong& row = GetParam();
  const std::u32string hex = Chars(kHexCharacters);
  std::vector<std::uint8_t> codes = TableOf(hex, Parsed(row.wiring), row.polarity);
  for (const auto& [place, code] : row.changes) {
    codes[place] = code;
  }
  const Detection found = DetectWiring(codes, hex);
  EXPECT_TRUE(found.fits.empty());
  EXPECT_TRUE(found.tellApart.empty());
  EXPECT_EQ(found.leaveOut, row.leaveOut);
}

INSTANTIATE_TEST_SUITE_P(
    Detect, WrongCodes,
    testing::Values(
        // A typo in one code, a code copied from its neighbour, a lit dp.
        Wrong{"dp-a", Polarity::CommonCathode, {{5, 0x6E}}, {{5}}},
        Wrong{"dp-a", Polarity::CommonCathode, {{9, 0x7F}}, {{9}}},
        Wrong{"max7219", Polarity::CommonAnode, {{0, 0x01}}, {{0}}},
        // (A letter is never to blame: it is drawn otherwise, so the dp goes on a digit.)
        Wrong{"a-dp", Polarity::CommonCathode, {{9, 0xF7}}, {{9}}},
        // Two wrong codes: no single one is to blame, the pair is.
        Wrong{"dp-a", Polarity::CommonCathode, {{2, 0x5A}, {7, 0x7D}}, {{2, 7}}},
        // Three: nothing short of guessing explains it.
        Wrong{"dp-a", Polarity::CommonAnode, {{1, 0x00}, {2, 0x00}, {3, 0x00}}, {}}));

TEST(Detect, ATableThatIsNotSevenSegmentHasNoFitAndNoOneToBlame) {
  const std::u32string hex = Chars(kHexCharacters);
  std::vector<std::uint8_t> counting(16);
  std::iota(counting.begin(), counting.end(), std::uint8_t{0});
  std::vector<std::uint8_t> ascii;
  for (const char32_t c : hex) {
    ascii.push_back(static_cast<std::uint8_t>(c));
  }
  for (const auto& codes : {counting, ascii, std::vector<std::uint8_t>(16, 0xFF)}) {
    const Detection found = DetectWiring(codes, hex);
    EXPECT_TRUE(found.fits.empty());
    EXPECT_TRUE(found.leaveOut.empty());
  }
  // A single code can only be wrong in the number of segments it lights.
  const Detection one = DetectWiring(std::vector<std::uint8_t>{0xFF}, Chars("1"));
  EXPECT_TRUE(one.fits.empty());
  EXPECT_TRUE(one.leaveOut.empty());
}

TEST(Detect, MoreThanSixtyFourCodes) {
  // The whole font twice: more places than one word of the search holds.
  std::u32string characters;
  const Font font;
  for (const Glyph& glyph : font.Glyphs()) {
    characters.push_back(glyph.character);
  }
  characters += characters;
  const Wiring wiring = Parsed("g,dp,c,a,f,b,e,d");
  std::vector<std::uint8_t> codes = TableOf(characters, wiring, Polarity::CommonAnode);
  const Detection found = DetectWiring(codes, characters);
  ASSERT_EQ(found.fits.size(), 1U);
  EXPECT_EQ(found.fits[0].wiring, wiring);
  codes[100] ^= 0x01;
  const Detection wrong = DetectWiring(codes, characters);
  EXPECT_TRUE(wrong.fits.empty());
  EXPECT_EQ(wrong.leaveOut, std::vector<std::vector<std::size_t>>{{100}});
}

std::size_t OptionCount(const TableFit& fit) {
  return fit.shapes.size() + (fit.typeface == Typeface::Segcode ? 0 : 1) +
         (fit.point == PointMode::AsDrawn ? 0 : 1);
}

// Tables as firmware writes them: any wiring and polarity, any typeface, each tail on its own,
// bit 7 tied on some ports, and letters drawn in ways no font has. Whatever wrote them, the answer
// writes exactly the codes again, in the wiring that wrote them, with no more options.
TEST(Detect, RealTablesAreAnsweredSoThatTheyWriteThemselvesBack) {
  std::mt19937 random(1812);
  std::u32string pool;
  for (char32_t c = U'!'; c < 0x7F; ++c) {
    if (c < U'0' || c > U'9') {
      pool.push_back(c);
    }
  }
  pool += U"\u00B0\u00B5";
  std::array<Segment, kSegmentCount> order{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    order[i] = static_cast<Segment>(i);
  }
  const Font tailless(ShapeVariants{true, false});
  for (int round = 0; round < 3000; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    TableFit wrote =
        Fit(*Wiring::FromSegments(order), kPolarities[random() % 2], kAllVariants[random() % 4]);
    wrote.typeface = Typefaces()[random() % Typefaces().size()].typeface;
    wrote.point = random() % 4 == 0 ? PointMode::On : PointMode::AsDrawn;
    if (!wrote.variants.noTails && random() % 4 == 0) {
      const char32_t digit = random() % 2 == 0 ? U'6' : U'9';
      wrote.shapes.push_back({digit, *tailless.Shape(digit)});
    }
    std::u32string characters = Chars("0123456789");
    std::shuffle(characters.begin(), characters.end(), random);
    for (int extra = static_cast<int>(random() % 50); extra > 0; --extra) {
      const char32_t c = pool[random() % pool.size()];
      characters.insert(
          characters.begin() + static_cast<std::ptrdiff_t>(random() % (characters.size() + 1)), c);
      if (random() % 4 == 0) {
        // Redrawn at random, dp included unless every code lights it anyway.
        const unsigned mask = random() % (wrote.point == PointMode::On ? 128 : 256);
        wrote.shapes.push_back({c, static_cast<SegmentMask>(mask)});
      }
    }
    const std::vector<std::uint8_t> codes = TableCodes(wrote, characters);
    const Detection found = DetectWiring(codes, characters);
    ASSERT_EQ(found.fits.size(), 1U) << round;
    const TableFit& fit = found.fits[0];
    EXPECT_EQ(fit.wiring, wrote.wiring) << round;
    EXPECT_EQ(fit.polarity, wrote.polarity) << round;
    EXPECT_EQ(TableCodes(fit, characters), codes) << round;
    // A character the font that wrote it has no shape for was written blank, and needs saying.
    std::set<char32_t> blank;
    const Font font = FontOf(wrote);
    for (const char32_t c : characters) {
      if (!font.Shape(c)) {
        blank.insert(c);
      }
    }
    EXPECT_LE(OptionCount(fit), OptionCount(wrote) + blank.size()) << round;
  }
}

TEST(Detect, ATableInLinuxsFontIsAnsweredWithTheFont) {
  for (const Typeface typeface : {Typeface::Linux, Typeface::LinuxLowerCase}) {
    std::u32string characters;
    const Font font({}, typeface);
    for (const Glyph& glyph : font.Glyphs()) {
      characters.push_back(glyph.character);
    }
    TableFit wrote = Fit(Parsed("max7219"), Polarity::CommonCathode);
    wrote.typeface = typeface;
    const Detection found = DetectWiring(TableCodes(wrote, characters), characters);
    ASSERT_EQ(found.fits.size(), 1U);
    EXPECT_EQ(found.fits[0].typeface, typeface);
    EXPECT_TRUE(found.fits[0].shapes.empty());
  }
}

struct Drawn {
  const char* note;
  std::u32string_view characters;
  std::vector<std::uint8_t> codes;
  const char* wiring;
  Polarity polarity;
  Typeface typeface;
  PointMode point;
  // The shapes as ShapeText() writes them, in table order.
  std::vector<std::string> shapes;
};

class DrawnOtherwise : public testing::TestWithParam<Drawn> {};

TEST_P(DrawnOtherwise, TheDigitsDecideAndTheRestAreShapes) {
  const Drawn& row = GetParam();
  const std::u32string characters(row.characters);
  const Detection found = DetectWiring(row.codes, characters);
  ASSERT_EQ(found.fits.size(), 1U) << row.note;
  const TableFit& fit = found.fits[0];
  EXPECT_EQ(fit.wiring, Parsed(row.wiring)) << row.note;
  EXPECT_EQ(fit.polarity, row.polarity) << row.note;
  EXPECT_EQ(fit.typeface, row.typeface) << row.note;
  EXPECT_EQ(fit.point, row.point) << row.note;
  std::vector<std::string> shapes;
  shapes.reserve(fit.shapes.size());
  for (const Glyph& glyph : fit.shapes) {
    shapes.push_back(ShapeText(glyph));
  }
  EXPECT_EQ(shapes, row.shapes) << row.note;
  EXPECT_EQ(TableCodes(fit, characters), row.codes) << row.note;
}

INSTANTIATE_TEST_SUITE_P(
    Detect, DrawnOtherwise,
    testing::Values(
        // As Linux draws them: one option instead of three.
        Drawn{"I as 1, g as 9, the apostrophe as f",
              U"0123456789Ig'",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x06, 0x6F, 0x20},
              "dp-a",
              Polarity::CommonCathode,
              Typeface::Linux,
              PointMode::AsDrawn,
              {}},
        Drawn{"T as e f g, Y as b e f g, l as e f",
              U"0123456789TYl",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x70, 0x72, 0x30},
              "dp-a",
              Polarity::CommonCathode,
              Typeface::Segcode,
              PointMode::AsDrawn,
              {"T=e,f,g", "Y=b,e,f,g", "l=e,f"}},
        // MAX7219 order: B as 8 with dp lit, to tell it from 8; D as 0.
        Drawn{"B as 8 with dp, D as 0",
              U"0123456789ABCDEF",
              {0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F, 0x7B, 0x77, 0xFF, 0x4E, 0x7E,
               0x4F, 0x47},
              "max7219",
              Polarity::CommonCathode,
              Typeface::Segcode,
              PointMode::AsDrawn,
              {"B=a,b,c,d,e,f,g,dp", "D=a,b,c,d,e,f"}},
        // An active-low port with bit 7 left 0.
        Drawn{"seven-bit, common anode",
              U"0123456789",
              {0x40, 0x79, 0x24, 0x30, 0x19, 0x12, 0x02, 0x78, 0x00, 0x10},
              "dp-a",
              Polarity::CommonAnode,
              Typeface::Segcode,
              PointMode::On,
              {}},
        Drawn{"K M V W X in Linux's font",
              U"0123456789KMVWX",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x76, 0x37, 0x3E, 0x7E,
               0x76},
              "dp-a",
              Polarity::CommonCathode,
              Typeface::Linux,
              PointMode::AsDrawn,
              {}},
        Drawn{"6 with its tail and 9 without",
              U"0123456789",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x67},
              "dp-a",
              Polarity::CommonCathode,
              Typeface::Segcode,
              PointMode::AsDrawn,
              {"9=a,b,c,f,g"}},
        Drawn{"a character no font has",
              U"0123456789\u00B1",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x46},
              "dp-a",
              Polarity::CommonCathode,
              Typeface::Segcode,
              PointMode::AsDrawn,
              {"\u00B1=b,c,g"}}));

TEST(Detect, AWrongDigitIsNamedWhateverTheLetters) {
  const std::u32string characters = Chars("0123456789IJ");
  std::vector<std::uint8_t> codes = TableOf(characters, DefaultWiring(), Polarity::CommonCathode);
  codes[10] = 0x06;  // I as 1
  codes[11] = 0x0E;  // J as b c d
  codes[6] = 0x8A;
  const Detection found = DetectWiring(codes, characters);
  EXPECT_TRUE(found.fits.empty());
  EXPECT_EQ(found.leaveOut, std::vector<std::vector<std::size_t>>{{6}});
}

TEST(Detect, ACharacterGivenTwoCodesIsNamed) {
  const std::u32string characters = Chars("0123456789AbA");
  std::vector<std::uint8_t> codes = TableOf(characters, DefaultWiring(), Polarity::CommonCathode);
  codes[12] = 0x7F;
  const Detection found = DetectWiring(codes, characters);
  EXPECT_TRUE(found.fits.empty());
  EXPECT_EQ(found.leaveOut, std::vector<std::vector<std::size_t>>{{12}});
}

// The digits of two tables one after the other fit no wiring together, nor with one or two codes
// left out; each half fits one.
TEST(Detect, TwoTablesMixedAreSaidToBe) {
  const std::u32string digits = Chars("0123456789");
  std::vector<std::uint8_t> codes = TableOf(digits, DefaultWiring(), Polarity::CommonCathode);
  const std::vector<std::uint8_t> second =
      TableOf(digits, Parsed("max7219"), Polarity::CommonAnode);
  codes.insert(codes.end(), second.begin(), second.end());
  const std::u32string characters = digits + digits;
  const Detection found = DetectWiring(codes, characters);
  EXPECT_TRUE(found.fits.empty());
  EXPECT_TRUE(found.leaveOut.empty());
  ASSERT_EQ(found.mixed.size(), 2U);
  EXPECT_EQ(found.mixedFrom, 10U);
  EXPECT_EQ(Describe(found.mixed[0]), "dp-a cathode");
  EXPECT_EQ(Describe(found.mixed[1]), "max7219 anode");
}

}  // namespace
}  // namespace segcode
