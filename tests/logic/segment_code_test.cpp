// The code byte, its text and when a new text is returned.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calculator/segment_code.h"
#include "lit.h"

namespace segcode {
namespace {

// Checks how a calculator turns segment flags, an order text and a polarity into one code byte,
// and when it hands back a text for that byte. Refresh works out the code, compares it with the
// last shown code and returns the text in FormatCode's form when the two differ. That remembered
// code carries over between calls, so tests with several refreshes depend on their sequence.
TEST(FormatCode, AlwaysTwoUpperCaseDigits) {
  struct Case {
    unsigned code;
    const char* text;
  };
  for (const Case& c : {Case{0, "0x00"}, Case{6, "0x06"}, Case{15, "0x0F"}, Case{16, "0x10"},
                        Case{63, "0x3F"}, Case{171, "0xAB"}, Case{255, "0xFF"}}) {
    EXPECT_EQ(FormatCode(static_cast<std::uint8_t>(c.code)), c.text) << c.code;
  }
}

TEST(FormatCode, EveryByteRoundTrips) {
  // The counter is wider than a byte because a std::uint8_t would wrap from 255 to 0 and the loop
  // would not end.
  for (unsigned code = 0; code <= 255; ++code) {
    const std::string text = FormatCode(static_cast<std::uint8_t>(code));
    ASSERT_EQ(text.size(), 4U);
    EXPECT_EQ(text.substr(0, 2), "0x");
    EXPECT_EQ(text.find_first_of("abcdef", 2), std::string::npos) << text;
    EXPECT_EQ(std::stoul(text.substr(2), nullptr, 16), code);
  }
}

// Each case starts from a new calculator, so the first refresh returns the text unless it is 0.
struct CodeCase {
  const char* lit;
  std::string_view order;
  bool commonCathode;
  const char* text;  // nullptr: nothing returned
};

void PrintTo(const CodeCase& c, std::ostream* os) {
  *os << '"' << c.lit << "\" " << c.order << (c.commonCathode ? " cathode" : " anode");
}

class FirstRefresh : public testing::TestWithParam<CodeCase> {};

TEST_P(FirstRefresh, GivesTheCodeOfTheSegments) {
  const CodeCase& c = GetParam();
  CodeCalculator calculator;
  const auto text = calculator.Refresh(Lit(c.lit), c.order, c.commonCathode);
  if (c.text == nullptr) {
    // The streamed *text is evaluated only when the expectation fails, which is when there is a
    // value to read.
    EXPECT_FALSE(text.has_value()) << *text;
  } else {
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.text);
  }
}

// With dp-a, a is bit 0 and dp is bit 7; a-dp reverses the eight bits. So a to f give 0x3F or,
// reversed, 0xFC, and common anode inverts these to 0xC0 and 0x03.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRefresh,
    testing::Values(
        // The "0" in all four combinations.
        CodeCase{"a b c d e f", kOrderDpA, true, "0x3F"},
        CodeCase{"a b c d e f", kOrderADp, true, "0xFC"},
        CodeCase{"a b c d e f", kOrderDpA, false, "0xC0"},
        CodeCase{"a b c d e f", kOrderADp, false, "0x03"},
        // Each end of each order.
        CodeCase{"a", kOrderDpA, true, "0x01"}, CodeCase{"a", kOrderADp, true, "0x80"},
        CodeCase{"dp", kOrderDpA, true, "0x80"}, CodeCase{"dp", kOrderADp, true, "0x01"},
        CodeCase{"g", kOrderDpA, true, "0x40"}, CodeCase{"g", kOrderADp, true, "0x02"},
        CodeCase{"a b c d e f g dp", kOrderDpA, true, "0xFF"},
        CodeCase{"a b c d e f g dp", kOrderADp, true, "0xFF"},
        // A code of 0 equals the initial last shown code, so nothing is returned.
        CodeCase{"", kOrderDpA, true, nullptr},
        CodeCase{"a b c d e f g dp", kOrderADp, false, nullptr},
        CodeCase{"", kOrderDpA, false, "0xFF"}));

TEST(CodeCalculator, StartsAtZero) {
  const CodeCalculator calculator;
  EXPECT_EQ(calculator.SegmentCode(), 0);
  EXPECT_EQ(calculator.LastShownCode(), 0);
}

TEST(CodeCalculator, AnyNonZeroFlagCountsAsLit) {
  CodeCalculator calculator;
  SegmentFlags flags{};
  // A flag of 7 must set a's bit alone: using the raw value as bits would give 0x07 instead of
  // 0x01.
  flags[0] = 7;
  EXPECT_EQ(calculator.Refresh(flags, kOrderDpA, true), "0x01");
}

TEST(CodeCalculator, SameInputsTwiceReturnNothingTheSecondTime) {
  CodeCalculator calculator;
  EXPECT_EQ(calculator.Refresh(Lit("a b c d e f"), kOrderDpA, true), "0x3F");
  EXPECT_EQ(calculator.Refresh(Lit("a b c d e f"), kOrderDpA, true), std::nullopt);
  EXPECT_EQ(calculator.SegmentCode(), 0x3F);
  EXPECT_EQ(calculator.LastShownCode(), 0x3F);
}

TEST(CodeCalculator, RemembersOnlyTheLastShownCode) {
  CodeCalculator calculator;
  EXPECT_EQ(calculator.Refresh(Lit("a b c d e f"), kOrderDpA, true), "0x3F");
  EXPECT_EQ(calculator.Refresh(Lit("a b c d e f g"), kOrderDpA, true), "0x7F");
  EXPECT_EQ(calculator.Refresh(Lit("a b c d e f"), kOrderDpA, true), "0x3F");
}

TEST(CodeCalculator, PolarityChangeAlwaysGivesANewText) {
  for (unsigned raw = 0; raw <= 255; ++raw) {
    SegmentFlags flags{};
    for (std::size_t i = 0; i < kSegmentCount; ++i) {
      // Bit i of raw becomes flag i, so under dp-a with common cathode the code is raw itself.
      flags[i] = static_cast<std::uint8_t>((raw >> i) & 1U);
    }
    CodeCalculator calculator;
    // The result is dropped because raw 0 returns nothing here. The later refreshes do return a
    // text for each raw: raw and 255 - raw add up to an odd number, so they differ, and raw 0 then
    // gives "0x00" because 255 was shown last.
    calculator.Refresh(flags, kOrderDpA, true);
    const auto anode = calculator.Refresh(flags, kOrderDpA, false);
    ASSERT_TRUE(anode.has_value()) << raw;
    EXPECT_EQ(*anode, FormatCode(static_cast<std::uint8_t>(255 - raw)));
    EXPECT_EQ(calculator.Refresh(flags, kOrderDpA, true),
              FormatCode(static_cast<std::uint8_t>(raw)));
  }
}

TEST(CodeCalculator, OrderChangeIsSilentForSymmetricPatterns) {
  struct Case {
    const char* lit;
    bool newText;
  };
  // Reversing the order swaps a with dp, b with g, c with f and d with e. A set holding both or
  // neither of each pair keeps its code: b and g are 0x42 either way, while a to f go from 0x3F to
  // 0xFC.
  for (const Case& c : {Case{"", false}, Case{"a b c d e f g dp", false}, Case{"a dp", false},
                        Case{"b g", false}, Case{"a b c d e f", true}}) {
    for (const bool cathode : {true, false}) {
      CodeCalculator calculator;
      calculator.Refresh(Lit(c.lit), kOrderDpA, cathode);
      EXPECT_EQ(calculator.Refresh(Lit(c.lit), kOrderADp, cathode).has_value(), c.newText)
          << c.lit << (cathode ? " cathode" : " anode");
    }
  }
}

TEST(CodeCalculator, OnlyTheExactOrderTextsCount) {
  // A known order would return "0x3F" from a new calculator, so nullopt shows that the text was
  // refused. The explicit length of 5 keeps the NUL in the view; without it the text would end at
  // the NUL and be a valid order.
  for (const std::string_view text :
       std::initializer_list<std::string_view>{"", "DP-A", "A-DP", "dp-a ", " a-dp", "dp", "dp-a\n",
                                               std::string_view("a-dp\0", 5), "dpa", "a–dp"}) {
    CodeCalculator calculator;
    EXPECT_EQ(calculator.Refresh(Lit("a b c d e f"), text, true), std::nullopt) << text;
  }
}

// While the user is half-way through typing an order, the shown code must neither change nor
// flip under common anode, and must come back to normal as soon as the text is an order again.
TEST(CodeCalculator, UnknownOrderTextKeepsEverything) {
  for (const bool cathode : {true, false}) {
    CodeCalculator calculator;
    const auto shown = calculator.Refresh(Lit("a b c d e f"), kOrderDpA, cathode);
    ASSERT_TRUE(shown.has_value());
    const std::uint8_t code = calculator.SegmentCode();
    for (const std::string_view typing : {"", "a", "a-", "a-d", "dp-a-"}) {
      for (int tick = 0; tick < 3; ++tick) {
        // The added g would make a different code if the refresh went through. Repeating it for
        // three ticks under both polarities also catches a kept code that is inverted again on
        // each call.
        EXPECT_EQ(calculator.Refresh(Lit("a b c d e f g"), typing, cathode), std::nullopt)
            << typing;
        EXPECT_EQ(calculator.SegmentCode(), code);
        EXPECT_EQ(calculator.LastShownCode(), code);
      }
    }
    // Returning to the first order gives the code that is still the last shown one, so there is no
    // new text; only the other order brings one.
    EXPECT_EQ(calculator.Refresh(Lit("a b c d e f"), kOrderDpA, cathode), std::nullopt);
    EXPECT_EQ(calculator.Refresh(Lit("a b c d e f"), kOrderADp, cathode),
              cathode ? "0xFC" : "0x03");
  }
}

TEST(SegmentName, NamesEverySegment) {
  EXPECT_EQ(SegmentName(Segment::A), "a");
  EXPECT_EQ(SegmentName(Segment::G), "g");
  EXPECT_EQ(SegmentName(Segment::Dp), "dp");
}

}  // namespace
}  // namespace segcode
