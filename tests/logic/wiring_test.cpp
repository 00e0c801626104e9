// Wirings as text: presets, segment lists, every error, and the round trip of all 40320 orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "digit/wiring.h"
#include "lit.h"

namespace segcode {
namespace {

// Pins down how wiring text is parsed, named and used to reorder segment bits. The table-driven
// cases send one text each through ParseWiring and compare either the normalised list or the exact
// error message. The remaining tests build wirings from text or from segment arrays, then check
// Encode and Decode against known bytes and against each other.
struct TextCase {
  const char* text;
  const char* wiring;  // bit 7 first; nullptr for an error
  // Read only when wiring is nullptr.
  const char* error;
};

class WiringText : public testing::TestWithParam<TextCase> {};

TEST_P(WiringText, ReadsOrSaysWhatIsWrong) {
  const TextCase& c = GetParam();
  const Expected<Wiring> wiring = ParseWiring(c.text);
  if (c.wiring != nullptr) {
    // ASSERT leaves the test here on failure, so the dereference below never touches an error
    // result.
    ASSERT_TRUE(wiring.ok()) << wiring.error();
    EXPECT_EQ(wiring->Text(), c.wiring);
  } else {
    ASSERT_FALSE(wiring.ok()) << wiring->Text();
    EXPECT_EQ(wiring.error(), c.error);
  }
}

// The rows also fix which complaint wins: an unknown or empty name is reported before a wrong
// count or a missing segment. So "h,a,b,c,d,e,f,g" names 'h' without mentioning the absent dp, and
// a trailing comma counts as an empty ninth name.
INSTANTIATE_TEST_SUITE_P(
    Cases, WiringText,
    testing::Values(
        TextCase{"dp-a", "dp,g,f,e,d,c,b,a", nullptr},
        TextCase{"a-dp", "a,b,c,d,e,f,g,dp", nullptr},
        TextCase{"max7219", "dp,a,b,c,d,e,f,g", nullptr},
        TextCase{"MAX7219", "dp,a,b,c,d,e,f,g", nullptr},
        TextCase{" dp-a ", "dp,g,f,e,d,c,b,a", nullptr},
        TextCase{"g,f,e,d,c,b,a,dp", "g,f,e,d,c,b,a,dp", nullptr},
        TextCase{" DP , A,b ,C,d,E,f , G ", "dp,a,b,c,d,e,f,g", nullptr},
        TextCase{"", nullptr,
                 "the wiring is empty: give a preset (dp-a, a-dp, max7219) or eight segment "
                 "names, bit 7 first"},
        TextCase{"max", nullptr,
                 "'max' is neither a preset (dp-a, a-dp, max7219) nor eight comma-separated "
                 "segment names"},
        TextCase{"a", nullptr, "1 segment name, not 8"},
        TextCase{"h,a,b,c,d,e,f,g", nullptr, "'h' is not a segment name (a, b, c, d, e, f, g, dp)"},
        TextCase{"a,b,c,d,e,f,g,p", nullptr, "'p' is not a segment name (a, b, c, d, e, f, g, dp)"},
        TextCase{"a,b,c,d,e,f,g,dp,h", nullptr,
                 "'h' is not a segment name (a, b, c, d, e, f, g, dp)"},
        TextCase{"a,a,b,c,d,e,f,g", nullptr, "'a' is given twice, 'dp' is missing"},
        TextCase{"a,b,c,d,e,f,g", nullptr, "7 segment names, not 8: 'dp' is missing"},
        TextCase{"a,b", nullptr,
                 "2 segment names, not 8: 'c', 'd', 'e', 'f', 'g', 'dp' are missing"},
        TextCase{"a,b,c,d,e,f,g,dp,a", nullptr, "9 segment names, not 8: 'a' is given twice"},
        TextCase{"a,b,c,,e,f,g,dp", nullptr, "segment name 4 is empty"},
        TextCase{"a,b,c,d,e,f,g,dp,", nullptr, "segment name 9 is empty"}));

TEST(Wiring, PresetsDrawZeroAsDocumented) {
  const SegmentMask zero = MaskOf(Lit("a b c d e f"));
  // Segments a to f are lit. With dp-a they sit on bits 0 to 5, giving 0x3F; a-dp puts them on
  // bits 7 to 2, giving 0xFC; max7219 puts them on bits 6 to 1, giving 0x7E.
  EXPECT_EQ(ParseWiring("dp-a")->Encode(zero), 0x3F);
  EXPECT_EQ(ParseWiring("a-dp")->Encode(zero), 0xFC);
  EXPECT_EQ(ParseWiring("max7219")->Encode(zero), 0x7E);
  EXPECT_EQ(DefaultWiring(), *ParseWiring("dp-a"));
  // A preset is recognised by its order, even when spelled out as a list; an order matching none
  // has no preset name, and Name() falls back to the list.
  EXPECT_EQ(ParseWiring("dp,a,b,c,d,e,f,g")->PresetName(), "max7219");
  EXPECT_EQ(ParseWiring("g,f,e,d,c,b,a,dp")->PresetName(), std::nullopt);
  EXPECT_EQ(ParseWiring("g,f,e,d,c,b,a,dp")->Name(), "g,f,e,d,c,b,a,dp");
}

// Every order: written as text it reads back the same, and decoding undoes encoding.
TEST(Wiring, EveryOrderRoundTrips) {
  std::array<Segment, 8> order{};
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Ascending order matters: next_permutation returns false after the last sorted order, so any
    // other start would skip orders.
    order[i] = static_cast<Segment>(i);
  }
  std::size_t count = 0;
  do {
    const auto wiring = Wiring::FromSegments(order);
    ASSERT_TRUE(wiring.has_value());
    const Expected<Wiring> back = ParseWiring(wiring->Text());
    ASSERT_TRUE(back.ok()) << wiring->Text();
    ASSERT_EQ(*back, *wiring);
    ASSERT_EQ(wiring->SegmentAtBit(7), order[0]);
    // Segment order[k] drives bit 7 - k alone.
    ASSERT_EQ(wiring->Encode(static_cast<SegmentMask>(1U << static_cast<unsigned>(order[1]))),
              1U << 6U);
    for (const unsigned lit : {0x00U, 0x3FU, 0x81U, 0xA5U, 0xFFU}) {
      ASSERT_EQ(wiring->Decode(wiring->Encode(static_cast<SegmentMask>(lit))), lit);
    }
    ++count;
  } while (std::next_permutation(order.begin(), order.end()));
  // 8! = 40320 proves that the loop visited every order.
  EXPECT_EQ(count, 40320U);
}

TEST(Wiring, FromSegmentsRejectsAnythingButEachSegmentOnce) {
  using S = Segment;
  EXPECT_FALSE(Wiring::FromSegments({S::A, S::A, S::B, S::C, S::D, S::E, S::F, S::G}));
  // All eight values differ, so only the range check can reject this: valid segments are 0 to 7.
  EXPECT_FALSE(Wiring::FromSegments({S::A, S::B, S::C, S::D, S::E, S::F, S::G, static_cast<S>(8)}));
}

TEST(Wiring, PolarityComplements) {
  EXPECT_EQ(WithPolarity(0x3F, Polarity::CommonCathode), 0x3F);
  // Common anode inverts all eight bits: 0x3F ^ 0xFF = 0xC0.
  EXPECT_EQ(WithPolarity(0x3F, Polarity::CommonAnode), 0xC0);
}

}  // namespace
}  // namespace segcode
