// Detection of fourteen- and sixteen-segment tables: generated tables in random wirings, fonts and
// polarities, and the slips such tables have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "detect/wide_detection.h"
#include "fixtures.h"

namespace segcode {
namespace {

constexpr DigitKind k14 = DigitKind::Fourteen;
constexpr DigitKind k16 = DigitKind::Sixteen;

// Gives the 95 characters from space to '~' in code order, so character c sits at index c - ' '.
// The tests that alter a single entry compute its place that way.
std::vector<char32_t> Printable() {
  std::vector<char32_t> characters;
  for (char32_t c = U' '; c <= U'~'; ++c) {
    characters.push_back(c);
  }
  return characters;
}

// Widens each byte to one character, which holds for ASCII text only; a UTF-8 sequence would come
// out as several characters.
std::vector<char32_t> Characters(std::string_view text) { return {text.begin(), text.end()}; }

// Builds a table as firmware would hold it: the font's shape for a character, moved to the
// wiring's bits, then put in the polarity. Entry i of the result belongs to characters[i]. The
// shape is dereferenced unchecked, so the font must have one for every character passed in.
std::vector<std::uint32_t> Table(const DigitFont& font, const DigitWiring& wiring,
                                 Polarity polarity, const std::vector<char32_t>& characters) {
  std::vector<std::uint32_t> codes;
  codes.reserve(characters.size());
  for (const char32_t c : characters) {
    codes.push_back(WithCodePolarity(wiring.Encode(*font.Shape(c)), wiring.CodeMask(), polarity));
  }
  return codes;
}

// Keeps the order of Typefaces, which the tests index into: fonts[0] writes most tables here, and
// fonts[1] of the fourteen-segment kind is the one the tests expect to be reported as "linux".
std::vector<DigitFont> FontsOf(DigitKind kind) {
  std::vector<DigitFont> fonts;
  for (const TypefaceName& font : Typefaces(kind)) {
    fonts.push_back(*DigitFont::Named(kind, font.name));
  }
  return fonts;
}

// Shuffles the segment indexes over sixteen bits. With fourteen segments two bits stay unused and
// can land anywhere in the code; with sixteen each bit has a segment. dp gets no bit, as the
// fonts' tables give detection nothing to place it by.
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
  // Starts from the named font and overlays the fit's own shapes, so a fit passes only if font,
  // shapes, wiring and polarity together reproduce the codes. The default skip of SIZE_MAX equals
  // no index, so every place is compared.
  DigitFont font = *DigitFont::Named(fit.wiring.kind(), fit.font);
  for (const DigitGlyph& shape : fit.shapes) {
    font.SetShape(shape.character, shape.shape);
  }
  const auto back = Table(font, fit.wiring, fit.polarity, characters);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i != skip) {
      // EXPECT rather than ASSERT lets one run report each differing place instead of the first
      // alone.
      EXPECT_EQ(back[i], codes[i]) << "place " << i;
    }
  }
}

// The generator has a fixed seed, so each run tries the same wirings. A table of all printable
// characters must pin everything down: exactly one fit, with nothing left to tell apart.
TEST(WideDetection, FindsRandomWiringsFontsAndPolarities) {
  std::mt19937 random(14);
  const auto characters = Printable();
  for (const DigitKind kind : {k14, k16}) {
    const auto fonts = FontsOf(kind);
    for (int round = 0; round < 12; ++round) {
      const DigitWiring wiring = RandomWiring(kind, random);
      // The round number picks the font in turn, wrapping at the number of fonts, and rounds 0, 3,
      // 6 and 9 use common anode. Twelve rounds thus mix fonts and polarities without further
      // random draws.
      const DigitFont& font = fonts[static_cast<std::size_t>(round) % fonts.size()];
      const Polarity polarity = round % 3 == 0 ? Polarity::CommonAnode : Polarity::CommonCathode;
      const auto codes = Table(font, wiring, polarity, characters);
      const WideDetection found = DetectWideWiring(codes, characters, fonts);
      // Must be an ASSERT, since the checks after it read fits[0]. The wiring's text in the
      // message identifies the failing round.
      ASSERT_EQ(found.fitCount, 1U) << wiring.Text();
      EXPECT_EQ(found.fits[0].wiring, wiring);
      EXPECT_EQ(found.fits[0].polarity, polarity);
      EXPECT_EQ(found.fits[0].font, font.name());
      EXPECT_TRUE(found.tellApart.empty());
      ExpectWritesBack(found.fits[0], codes, characters);
    }
  }
}

// One row: the wiring text a table is written with, and the preset and slip that detection must
// report for it.
struct Slip {
  const char* what;
  DigitKind kind;
  const char* wiring;
  const char* preset;
  WiringSlip slip;
};

class WideSlips : public testing::TestWithParam<Slip> {};

// Beyond finding the wiring, detection must describe it as a known preset plus at most one named
// mistake. The table itself is faultless; only its bit order departs from the preset.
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

// Wiring lists read from the highest bit down. In the swapped row g1 is therefore bit 7 and g2 bit
// 6, where the preset has g2 on 7 and g1 on 6. The reversed rows keep the two unused places at the
// low end, because a reversal mirrors the full sixteen bits and puts a on bit 15.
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

TEST(WideDetection, NamesOneWrongDigit) {
  const auto fonts = FontsOf(k14);
  const auto characters = Printable();
  const DigitWiring wiring = *ParseDigitWiring(k14, "ht16k33");
  auto codes = Table(fonts[1], wiring, Polarity::CommonCathode, characters);
  // '4' is 52 and the space 32, so the entry changed is number 20 of the printable table.
  const std::size_t place = '4' - ' ';
  codes[place] ^= 0x0100;  // a stray h
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  EXPECT_EQ(found.wrongEntry, place);
  ASSERT_EQ(found.fitCount, 1U);
  EXPECT_EQ(found.fits[0].font, "linux");
  // The wrong entry is skipped: the fit writes the right code there, which differs from the one in
  // the table.
  ExpectWritesBack(found.fits[0], codes, characters, place);
}

// Letters are drawn in many ways: one drawn otherwise is the table's own shape, not a slip.
TEST(WideDetection, AnswersALetterDrawnOtherwiseWithItsShape) {
  const auto fonts = FontsOf(k14);
  const auto characters = Printable();
  const DigitWiring wiring = *ParseDigitWiring(k14, "ht16k33");
  auto codes = Table(fonts[1], wiring, Polarity::CommonCathode, characters);
  const std::size_t place = 'K' - ' ';
  // The same bit is flipped as in the test of a wrong digit, at place 75 - 32 = 43. Only the
  // character differs, and with it the answer: a replacement shape instead of a wrong entry.
  codes[place] ^= 0x0100;
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  EXPECT_FALSE(found.wrongEntry);
  ASSERT_EQ(found.fitCount, 1U);
  EXPECT_EQ(found.fits[0].font, "linux");
  // One shape means the other 94 characters were read straight from the font. With that shape laid
  // over it the fit reproduces the whole table, so no place is skipped below.
  ASSERT_EQ(found.fits[0].shapes.size(), 1U);
  EXPECT_EQ(found.fits[0].shapes[0].character, U'K');
  ExpectWritesBack(found.fits[0], codes, characters);
}

// Lower case left dark is a gap in the table, not a set of shapes: detection must list the places,
// still get the polarity right, and take the wiring from the remaining characters.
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
          // The code of a dark digit depends on the polarity: no bit set for common cathode, all
          // sixteen set for common anode.
          codes[i] = polarity == Polarity::CommonAnode ? 0xFFFFU : 0;
          lower.push_back(i);
        }
      }
      const WideDetection found = DetectWideWiring(codes, characters, fonts);
      EXPECT_EQ(found.emptyLowerCase, lower);
      EXPECT_EQ(found.fits[0].polarity, polarity);
      // Fourteen segments have undivided a and d bars, so capitals, digits and signs settle every
      // bit and a single fit remains.
      if (kind == k14) {
        ASSERT_EQ(found.fitCount, 1U);
        EXPECT_EQ(found.fits[0].wiring, wiring);
      } else {
        // Only lower case splits the bars of sixteen segments: each pair of halves can swap.
        EXPECT_EQ(found.fitCount, 4U);
        // The two split bars are a1/a2 and d1/d2, each with two possible orders, hence 2 x 2 = 4
        // fits. Their order is not promised here, so the true wiring is looked for anywhere in the
        // list.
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
  // fitCount counts the fits while the list holds no more than kMaxListedFits, so the two numbers
  // may differ.
  EXPECT_LE(found.fits.size(), kMaxListedFits);
  ASSERT_FALSE(found.tellApart.empty());
  for (const WideFit& fit : found.fits) {
    ExpectWritesBack(fit, codes, characters);
  }
  // With the characters it names added, one fit is left.
  auto more = characters;
  // Feeds the hint back: the same font and wiring write a longer table of the ten digits plus the
  // characters named in tellApart.
  more.insert(more.end(), found.tellApart.begin(), found.tellApart.end());
  const auto moreCodes = Table(fonts[0], wiring, Polarity::CommonCathode, more);
  // Only the font that wrote the table is offered now, so what the added characters have to settle
  // is the wiring alone.
  const WideDetection decided = DetectWideWiring(moreCodes, more, std::span(fonts).first(1));
  ASSERT_EQ(decided.fitCount, 1U);
  EXPECT_EQ(decided.fits[0].wiring, wiring);
}

// Three damaged digits are too many for a single wrong entry. Detection must then give no fit and
// list the places that stand in the way, in ascending order: 18, 21 and 24.
TEST(WideDetection, SaysWhichCodesFitNoWiring) {
  const auto fonts = FontsOf(k14);
  const auto characters = Printable();
  auto codes =
      Table(fonts[0], *ParseDigitWiring(k14, "linux"), Polarity::CommonCathode, characters);
  for (const char c : {'2', '5', '8'}) {
    // Flips bits 0 and 1, which are a and b in this wiring, in the same way for each of the three
    // digits.
    codes[static_cast<std::size_t>(c - ' ')] ^= 0x0003;
  }
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  EXPECT_TRUE(found.fits.empty());
  EXPECT_FALSE(found.wrongEntry);
  EXPECT_EQ(found.misfits, (std::vector<std::size_t>{'2' - ' ', '5' - ' ', '8' - ' '}));
}

// A bit lit together with a segment's own bit drives nothing the wiring can say, so no wiring
// writes the table: neither of the two bits may be left out as unused.
TEST(WideDetection, FindsNoFitWhereTwoBitsCopyOneSegment) {
  const auto fonts = FontsOf(k14);
  const auto characters = Characters("0123456789");
  auto codes =
      Table(fonts[0], *ParseDigitWiring(k14, "linux"), Polarity::CommonCathode, characters);
  for (std::uint32_t& code : codes) {
    // Copies bit 0, the a segment, to bit 15, which this wiring leaves unused. A code of 0x0C3F
    // becomes 0x8C3F, and a code without a stays as it is.
    code |= (code & 0x0001U) << 15U;
  }
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  // This loop has work only if detection does return a fit, which the last check then rejects. It
  // shows which places such a fit would get wrong.
  for (const WideFit& fit : found.fits) {
    ExpectWritesBack(fit, codes, characters, found.wrongEntry.value_or(SIZE_MAX));
  }
  EXPECT_TRUE(found.fits.empty());
}

// The codes of a pasted table: the hex words outside its comments.
std::vector<std::uint32_t> CodesOf(std::string_view table) {
  std::vector<std::uint32_t> codes;
  while (!table.empty()) {
    // Without a newline find gives npos, which min cuts to the text's length, so a last line that
    // is not terminated is read too. The same clamp below keeps remove_prefix within the text.
    const std::size_t end = std::min(table.find('\n'), table.size());
    std::string_view line = table.substr(0, end);
    table.remove_prefix(std::min(end + 1, table.size()));
    line = line.substr(0, line.find("//"));
    for (std::size_t at = line.find("0x"); at != std::string_view::npos; at = line.find("0x", at)) {
      std::size_t length = 0;
      // stoul accepts the 0x prefix in base 16, stops at the first character that is no hex digit
      // and reports how many it used. In "0x0C3F, 0x0006" it uses 6, so the search resumes at the
      // comma and finds the next code at 8.
      codes.push_back(
          static_cast<std::uint32_t>(std::stoul(std::string(line.substr(at)), &length, 16)));
      at += length;
    }
  }
  return codes;
}

struct RealFont {
  const char* what;
  DigitKind kind;
  // Holds the address of the fixture's pointer, followed only when Rewire runs. Filling kRealFonts
  // therefore does not depend on the fixture being initialized first.
  const char* const* table;
  // The wiring the table is written in, and the characters it has (empty: printable ASCII).
  const char* wiring;
  std::string_view characters;
};

// These 38 characters stand in the order of the tables that use them, digits first. The test that
// cuts out the first ten codes relies on that.
constexpr std::string_view kDigitsAndCapitals = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -";

// The order matters: a later test takes the narrow digits as entry 3.
const RealFont kRealFonts[] = {
    {"backpack", k14, &fixtures::kBackpackFont14, "ht16k33", ""},
    {"plain five", k14, &fixtures::kPlainFiveFont14, "linux", kDigitsAndCapitals},
    {"lcd", k16, &fixtures::kLcdFont16, "m-a1",
     "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -+/*"},
    {"narrow digits", k16, &fixtures::kNarrowDigits16, "m-a1", kDigitsAndCapitals},
};

// The wirings each real font is tried in, dp where the kind has room for it.
std::vector<const char*> WiringsOf(DigitKind kind) {
  // Tests index into these lists, so each kind needs at least three entries, with [1] and [2] away
  // from the preset that comes first.
  if (kind == k14) {
    return {"ht16k33", "b,-,a,c,g2,dp,d,e,m,f,g1,l,h,k,i,j", "a,b,c,d,e,f,g1,g2,h,i,j,k,l,m,dp,-"};
  }
  return {"m-a1", "a1,a2,b,c,d1,d2,e,f,g1,g2,h,i,j,k,l,m", "h,i,j,k,l,m,g1,g2,a1,a2,b,c,d1,d2,e,f"};
}

struct Rewired {
  std::vector<std::uint32_t> codes;
  std::vector<char32_t> characters;
  // The wiring detection must find: dp has a bit only when the table lights it.
  DigitWiring wiring;
};

// Carries a pasted table into another wiring: each code is decoded to segments with the table's
// own wiring and encoded again with the wanted one. The drawn shapes stay the same while the bits
// and the polarity change.
Rewired Rewire(const RealFont& font, const char* wiringText, Polarity polarity) {
  const DigitWiring own = *ParseDigitWiring(font.kind, font.wiring);
  const DigitWiring wiring = *ParseDigitWiring(font.kind, wiringText);
  Rewired out{{}, font.characters.empty() ? Printable() : Characters(font.characters), wiring};
  bool dp = false;
  for (const std::uint32_t code : CodesOf(*font.table)) {
    const DigitMask lit = own.Decode(code);
    // One code with the point lit is enough to keep dp in the expected wiring. Otherwise its bit
    // looks unused to detection, and the expectation drops it after the loop.
    dp = dp || ((lit >> DpIndex(font.kind)) & 1U) != 0;
    out.codes.push_back(WithCodePolarity(wiring.Encode(lit), wiring.CodeMask(), polarity));
  }
  if (!dp) {
    out.wiring = wiring.WithoutDp();
  }
  return out;
}

class RealFonts : public testing::TestWithParam<RealFont> {};

// Each font in several wirings and both polarities: the wiring is found and the fit's font and
// shapes write the table back.
TEST_P(RealFonts, AreFoundInAnyWiringAndWrittenBack) {
  const RealFont& font = GetParam();
  const auto fonts = FontsOf(font.kind);
  for (const char* wiring : WiringsOf(font.kind)) {
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      const Rewired table = Rewire(font, wiring, polarity);
      // Guards the fixture rows: a character list that does not match the number of codes read
      // would pair codes with the wrong characters.
      ASSERT_EQ(table.codes.size(), table.characters.size());
      const WideDetection found = DetectWideWiring(table.codes, table.characters, fonts);
      ASSERT_EQ(found.fitCount, 1U) << wiring;
      EXPECT_FALSE(found.wrongEntry);
      EXPECT_EQ(found.fits[0].wiring, table.wiring) << found.fits[0].wiring.Text();
      EXPECT_EQ(found.fits[0].polarity, polarity);
      ExpectWritesBack(found.fits[0], table.codes, table.characters);
    }
  }
}

// The digits alone leave some segments open, never none: the fits write them back and name
// what would tell them apart.
TEST_P(RealFonts, DigitsAloneFitSeveralWirings) {
  const RealFont& font = GetParam();
  const Rewired table = Rewire(font, WiringsOf(font.kind)[1], Polarity::CommonAnode);
  std::vector<std::uint32_t> codes;
  std::vector<char32_t> digits;
  for (std::size_t i = 0; i < table.characters.size(); ++i) {
    // Picks digits by character, not by place, because the tables differ: '0' is entry 16 of a
    // printable table but entry 0 of those that start with digits.
    if (table.characters[i] >= U'0' && table.characters[i] <= U'9') {
      codes.push_back(table.codes[i]);
      digits.push_back(table.characters[i]);
    }
  }
  const WideDetection found = DetectWideWiring(codes, digits, FontsOf(font.kind));
  EXPECT_GT(found.fitCount, 1U);
  EXPECT_FALSE(found.tellApart.empty());
  for (const WideFit& fit : found.fits) {
    ExpectWritesBack(fit, codes, digits);
  }
}

// Digits given one another's codes fit no wiring, however the letters read.
TEST_P(RealFonts, AreNoTableWithTheDigitsMixedUp) {
  const RealFont& font = GetParam();
  Rewired table = Rewire(font, WiringsOf(font.kind)[2], Polarity::CommonCathode);
  std::vector<std::size_t> digits;
  for (std::size_t i = 0; i < table.characters.size(); ++i) {
    if (table.characters[i] >= U'0' && table.characters[i] <= U'9') {
      digits.push_back(i);
    }
  }
  // Saved before the loop overwrites it. The loop moves each digit's code one place down, so '0'
  // gets the code of '1' and so on, and '9' finally gets the code '0' had.
  const std::uint32_t first = table.codes[digits.front()];
  for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
    table.codes[digits[i]] = table.codes[digits[i + 1]];
  }
  table.codes[digits.back()] = first;
  const WideDetection found = DetectWideWiring(table.codes, table.characters, FontsOf(font.kind));
  EXPECT_TRUE(found.fits.empty());
  EXPECT_EQ(found.fitCount, 0U);
}

INSTANTIATE_TEST_SUITE_P(Detection, RealFonts, testing::ValuesIn(kRealFonts),
                         [](const testing::TestParamInfo<RealFont>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "plain five" becomes plain_five.
                             name += *c == ' ' ? '_' : *c;
                           }
                           return name;
                         });

// Digits that leave nine segments open beside characters no font draws: every order of the nine
// writes the table, too many to weigh, and none is given as the answer.
TEST(WideDetection, GivesNoAnswerWhereTooManyWaysWriteTheTable) {
  const RealFont& narrow = kRealFonts[3];
  const Rewired digits = Rewire(narrow, "m-a1", Polarity::CommonCathode);
  // The first ten codes are those of '0' to '9', matching the characters listed next.
  std::vector<std::uint32_t> codes(digits.codes.begin(), digits.codes.begin() + 10);
  std::vector<char32_t> characters = Characters("0123456789");
  std::mt19937 random(5);
  for (char32_t c = U' '; c <= U'~'; ++c) {
    if (c < U'0' || c > U'9') {
      characters.push_back(c);
      // Each of the other 85 printable characters gets sixteen random bits, so it agrees with no
      // font and helps to place no segment. Nine open segments alone allow 9! = 362880 orders.
      codes.push_back(random() & 0xFFFFU);
    }
  }
  const WideDetection found = DetectWideWiring(codes, characters, FontsOf(k16));
  EXPECT_TRUE(found.countCut);
  // With the count cut short, either no fit or several may be listed; a single one would pass for
  // a certain answer.
  EXPECT_TRUE(found.fits.empty() || found.fitCount > 1);
}

// A character no font has says nothing of the wiring and is answered with its shape.
TEST(WideDetection, AnswersCharactersNoFontHas) {
  const auto fonts = FontsOf(k14);
  std::vector<char32_t> characters = Characters("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const DigitWiring wiring = *ParseDigitWiring(k14, "linux");
  auto codes = Table(fonts[0], wiring, Polarity::CommonCathode, characters);
  for (const char32_t c : {char32_t{0x7F}, U'\u00B1'}) {
    characters.push_back(c);
    // Bits 6 and 7, which are g1 and g2 in this wiring, so both extra characters are a plain
    // middle bar.
    codes.push_back(0x00C0);
  }
  const WideDetection found = DetectWideWiring(codes, characters, fonts);
  ASSERT_EQ(found.fitCount, 1U);
  ASSERT_EQ(found.fits[0].shapes.size(), 2U);
  EXPECT_EQ(found.fits[0].shapes[0].character, char32_t{0x7F});
  ExpectWritesBack(found.fits[0], codes, characters);
}

}  // namespace
}  // namespace segcode
