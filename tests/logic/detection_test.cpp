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

#include "detection.h"
#include "font.h"
#include "wiring.h"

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

}  // namespace
}  // namespace segcode
