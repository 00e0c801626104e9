// Detection of fourteen- and sixteen-segment tables: generated tables in random wirings, fonts and
// polarities, and the slips such tables have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "detect/wide_detection.h"

namespace segcode {
namespace {

constexpr DigitKind k14 = DigitKind::Fourteen;
constexpr DigitKind k16 = DigitKind::Sixteen;

std::vector<char32_t> Printable() {
  std::vector<char32_t> characters;
  for (char32_t c = U' '; c <= U'~'; ++c) {
    characters.push_back(c);
  }
  return characters;
}

std::vector<char32_t> Characters(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint32_t> Table(const DigitFont& font, const DigitWiring& wiring,
                                 Polarity polarity, const std::vector<char32_t>& characters) {
  std::vector<std::uint32_t> codes;
  codes.reserve(characters.size());
  for (const char32_t c : characters) {
    codes.push_back(WithCodePolarity(wiring.Encode(*font.Shape(c)), wiring.CodeMask(), polarity));
  }
  return codes;
}

std::vector<DigitFont> FontsOf(DigitKind kind) {
  std::vector<DigitFont> fonts;
  for (const TypefaceName& font : DigitFont::Names(kind)) {
    fonts.push_back(*DigitFont::Named(kind, font.name));
  }
  return fonts;
}

DigitWiring RandomWiring(DigitKind kind, std::mt19937& random) {
  std::vector<int> bits(16, kUnusedBit);
  for (std::size_t i = 0; i < static_cast<std::size_t>(kind); ++i) {
    bits[i] = static_cast<int>(i);
  }
  std::shuffle(bits.begin(), bits.end(), random);
  return *DigitWiring::FromBits(kind, bits);
}

// The rule the command relies on: the fit's options write the table's codes back.
void ExpectWritesBack(const WideFit& fit, const std::vector<std::uint32_t>& codes,
                      const std::vector<char32_t>& characters, std::size_t skip = SIZE_MAX) {
  const DigitFont font = *DigitFont::Named(fit.wiring.kind(), fit.font);
  const auto back = Table(font, fit.wiring, fit.polarity, characters);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i != skip) {
      EXPECT_EQ(back[i], codes[i]) << "place " << i;
    }
  }
}

TEST(WideDetection, FindsRandomWiringsFontsAndPolarities) {
  std::mt19937 random(14);
  const auto characters = Printable();
  for (const DigitKind kind : {k14, k16}) {
    const auto fonts = FontsOf(kind);
    for (int round = 0; round < 12; ++round) {
      const DigitWiring wiring = RandomWiring(kind, random);
      const DigitFont& font = fonts[static_cast<std::size_t>(round) % fonts.size()];
      const Polarity polarity = round % 3 == 0 ? Polarity::CommonAnode : Polarity::CommonCathode;
      const auto codes = Table(font, wiring, polarity, characters);
      const WideDetection found = DetectWideWiring(codes, characters, fonts);
      ASSERT_EQ(found.fitCount, 1U) << wiring.Text();
      EXPECT_EQ(found.fits[0].wiring, wiring);
      EXPECT_EQ(found.fits[0].polarity, polarity);
      EXPECT_EQ(found.fits[0].font, font.name());
      EXPECT_TRUE(found.tellApart.empty());
      ExpectWritesBack(found.fits[0], codes, characters);
    }
  }
}

struct Slip {
  const char* what;
  DigitKind kind;
  const char* wiring;
  const char* preset;
  WiringSlip slip;
};

class WideSlips : public testing::TestWithParam<Slip> {};

TEST_P(WideSlips, AreNamedAgainstThePreset) {
  const Slip& row = GetParam();
  const auto fonts = FontsOf(row.kind);
  const auto characters = Printable();
  const DigitWiring wiring = *ParseDigitWiring(row.kind, row.wiring);
  const auto codes = Table(fonts[0], wiring, Polarity::CommonCathode, characters);
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  ASSERT_EQ(found.fitCount, 1U);
  EXPECT_EQ(found.fits[0].preset, row.preset);
  EXPECT_EQ(found.fits[0].slip, row.slip);
}

INSTANTIATE_TEST_SUITE_P(Detection, WideSlips,
                         testing::Values(
                             // dp never lights, so a backpack's table is the kernel's order.
                             Slip{"ht16k33", k14, "ht16k33", "linux", WiringSlip::None},
                             Slip{"g1 g2 swapped", k14, "-,-,m,l,k,j,i,h,g1,g2,f,e,d,c,b,a",
                                  "linux", WiringSlip::G1G2Swapped},
                             Slip{"reversed", k14, "a,b,c,d,e,f,g1,g2,h,i,j,k,l,m,-,-", "linux",
                                  WiringSlip::BitsReversed},
                             Slip{"reversed backpack", k14, "a,b,c,d,e,f,g1,g2,h,i,j,k,l,m,dp,-",
                                  "linux", WiringSlip::BitsReversed},
                             Slip{"sixteen", k16, "m-a1", "m-a1", WiringSlip::None},
                             Slip{"sixteen reversed", k16, "a1,a2,b,c,d1,d2,e,f,g1,g2,h,i,j,k,l,m",
                                  "m-a1", WiringSlip::BitsReversed}));

TEST(WideDetection, NamesOneWrongEntry) {
  const auto fonts = FontsOf(k14);
  const auto characters = Printable();
  const DigitWiring wiring = *ParseDigitWiring(k14, "ht16k33");
  auto codes = Table(fonts[1], wiring, Polarity::CommonCathode, characters);
  const std::size_t place = 'K' - ' ';
  codes[place] ^= 0x0100;  // a stray h
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  EXPECT_EQ(found.wrongEntry, place);
  ASSERT_EQ(found.fitCount, 1U);
  EXPECT_EQ(found.fits[0].font, "linux");
  ExpectWritesBack(found.fits[0], codes, characters, place);
}

TEST(WideDetection, NamesAnEmptyLowerCase) {
  std::mt19937 random(16);
  for (const DigitKind kind : {k14, k16}) {
    const auto fonts = FontsOf(kind);
    const auto characters = Printable();
    const DigitWiring wiring = RandomWiring(kind, random);
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      auto codes = Table(fonts[0], wiring, polarity, characters);
      std::vector<std::size_t> lower;
      for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] >= U'a' && characters[i] <= U'z') {
          codes[i] = polarity == Polarity::CommonAnode ? 0xFFFFU : 0;
          lower.push_back(i);
        }
      }
      const WideDetection found = DetectWideWiring(codes, characters, fonts);
      EXPECT_EQ(found.emptyLowerCase, lower);
      EXPECT_EQ(found.fits[0].polarity, polarity);
      if (kind == k14) {
        ASSERT_EQ(found.fitCount, 1U);
        EXPECT_EQ(found.fits[0].wiring, wiring);
      } else {
        // Only lower case splits the bars of sixteen segments: each pair of halves can swap.
        EXPECT_EQ(found.fitCount, 4U);
        EXPECT_NE(std::find_if(found.fits.begin(), found.fits.end(),
                               [&](const WideFit& fit) { return fit.wiring == wiring; }),
                  found.fits.end());
      }
    }
  }
}

TEST(WideDetection, ShortTablesLeaveSeveralFitsAndSayWhatTellsThem) {
  const auto fonts = FontsOf(k14);
  const auto characters = Characters("0123456789");
  const DigitWiring wiring = *ParseDigitWiring(k14, "linux");
  const auto codes = Table(fonts[0], wiring, Polarity::CommonCathode, characters);
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  ASSERT_GT(found.fitCount, 1U);
  EXPECT_LE(found.fits.size(), kMaxListedFits);
  ASSERT_FALSE(found.tellApart.empty());
  for (const WideFit& fit : found.fits) {
    ExpectWritesBack(fit, codes, characters);
  }
  // With the characters it names added, one fit is left.
  auto more = characters;
  more.insert(more.end(), found.tellApart.begin(), found.tellApart.end());
  const auto moreCodes = Table(fonts[0], wiring, Polarity::CommonCathode, more);
  const WideDetection decided = DetectWideWiring(moreCodes, more, std::span(fonts).first(1));
  ASSERT_EQ(decided.fitCount, 1U);
  EXPECT_EQ(decided.fits[0].wiring, wiring);
}

TEST(WideDetection, SaysWhichCodesFitNoWiring) {
  const auto fonts = FontsOf(k14);
  const auto characters = Printable();
  auto codes =
      Table(fonts[0], *ParseDigitWiring(k14, "linux"), Polarity::CommonCathode, characters);
  for (const char c : {'A', 'M', 'q'}) {
    codes[static_cast<std::size_t>(c - ' ')] ^= 0x0003;
  }
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  EXPECT_TRUE(found.fits.empty());
  EXPECT_FALSE(found.wrongEntry);
  EXPECT_EQ(found.misfits, (std::vector<std::size_t>{'A' - ' ', 'M' - ' ', 'q' - ' '}));
}

// A bit lit together with a segment's own bit drives nothing the wiring can say, so no wiring
// writes the table: neither of the two bits may be left out as unused.
TEST(WideDetection, FindsNoFitWhereTwoBitsCopyOneSegment) {
  const auto fonts = FontsOf(k14);
  const auto characters = Characters("0123456789");
  auto codes =
      Table(fonts[0], *ParseDigitWiring(k14, "linux"), Polarity::CommonCathode, characters);
  for (std::uint32_t& code : codes) {
    code |= (code & 0x0001U) << 15U;
  }
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  for (const WideFit& fit : found.fits) {
    ExpectWritesBack(fit, codes, characters, found.wrongEntry.value_or(SIZE_MAX));
  }
  EXPECT_TRUE(found.fits.empty());
}

}  // namespace
}  // namespace segcode
