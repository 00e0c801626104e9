// The character patterns and the common-output texts, checked against codes worked out here from
// the segment letters rather than read from the tables under test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calculator/character_tables.h"
#include "calculator/segment_code.h"
#include "lit.h"

namespace segcode {
namespace {

// One expected shape, written by hand so that it doesn't depend on the tables under test. The
// position in kShapes matters too, because the table-order and common-output tests match entries
// by index.
struct Expected {
  const char* character;
  // Space-separated segment letters, turned into flags by Lit(). The decimal point is not listed
  // for any shape.
  const char* lit;
};

// The standard shapes as a reader of a datasheet would list them.
constexpr Expected kShapes[] = {
    {"0", "a b c d e f"},   {"1", "b c"},         {"2", "a b d e g"},   {"3", "a b c d g"},
    {"4", "b c f g"},       {"5", "a c d f g"},   {"6", "a c d e f g"}, {"7", "a b c"},
    {"8", "a b c d e f g"}, {"9", "a b c d f g"}, {"A", "a b c e f g"}, {"B", "c d e f g"},
    {"C", "a d e f"},       {"D", "b c d e g"},   {"E", "a d e f g"},   {"F", "a e f g"},
};

// Weights straight from the segment letters: "dp-a" gives segment i the weight 2^i, "a-dp" 2^(7-i).
unsigned Weigh(const SegmentFlags& flags, bool dpA) {
  // Each lit segment adds a different power of two, so the sum never carries and equals the OR of
  // the bits. "7" lights a, b and c: 1 + 2 + 4 = 0x07 in dp-a order, 128 + 64 + 32 = 0xE0 in a-dp
  // order.
  unsigned code = 0;
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    if (flags[i] != 0) {
      code += 1U << (dpA ? i : 7 - i);
    }
  }
  return code;
}

// Empty pieces are kept, so a doubled or trailing comma in the list raises the item count and
// fails the size check in the caller. An empty list gives one empty item.
std::vector<std::string> Split(std::string_view list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t comma = list.find(','); comma != std::string_view::npos;
       comma = list.find(',', start)) {
    items.emplace_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  // The last item has no comma after it, so the loop leaves it for this line.
  items.emplace_back(list.substr(start));
  return items;
}

// Only A to F change. The x of the 0x prefix is left alone, so a prefix in the wrong case still
// shows up as a mismatch.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'F') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

TEST(CharacterTables, ListAndPatternsAreInTableOrder) {
  // Must stop the test on a mismatch, since the loop indexes the list by the size of kShapes.
  ASSERT_EQ(CharacterList().size(), std::size(kShapes));
  for (std::size_t i = 0; i < std::size(kShapes); ++i) {
    EXPECT_EQ(CharacterList()[i], kShapes[i].character);
    EXPECT_EQ(CharacterPatterns()[i].character, kShapes[i].character);
    EXPECT_EQ(CharacterPatterns()[i].lit, Lit(kShapes[i].lit)) << kShapes[i].character;
  }
}

TEST(CharacterTables, EveryPatternGivesItsCodeInBothOrdersAndPolarities) {
  for (const Expected& shape : kShapes) {
    const auto pattern = PatternForCharacter(shape.character);
    ASSERT_TRUE(pattern.has_value()) << shape.character;
    EXPECT_EQ((*pattern)[static_cast<std::size_t>(Segment::Dp)], 0) << shape.character;
    for (const bool dpA : {true, false}) {
      for (const bool cathode : {true, false}) {
        const unsigned raw = Weigh(Lit(shape.lit), dpA);
        // Subtracting from 255 flips all eight bits: "1" is 0x06 for cathode and 255 - 6 = 249 =
        // 0xF9 for anode.
        const unsigned expected = cathode ? raw : 255 - raw;
        // A new calculator for each combination keeps any result of an earlier Refresh out of this
        // one.
        CodeCalculator calculator;
        const auto text = calculator.Refresh(*pattern, dpA ? kOrderDpA : kOrderADp, cathode);
        ASSERT_TRUE(text.has_value()) << shape.character;
        EXPECT_EQ(*text, FormatCode(static_cast<std::uint8_t>(expected)))
            << shape.character << (dpA ? " dp-a" : " a-dp") << (cathode ? " cathode" : " anode");
      }
    }
  }
}

TEST(CharacterTables, PatternLookupIsWholeExactAndCaseSensitive) {
  EXPECT_EQ(PatternForCharacter("8"), Lit("a b c d e f g"));
  // Covers the empty string, lower case, a letter past F, untrimmed spaces, longer strings and a
  // full-width letter. The last entry needs its explicit length, or the view would end at the NUL
  // and become a plain "0", which is a valid character.
  for (const std::string_view text :
       std::initializer_list<std::string_view>{"", "a", "b", "f", "G", " 0", "0 ", "10", "00",
                                               "0x0", "Ａ", std::string_view("0\0", 2)}) {
    EXPECT_EQ(PatternForCharacter(text), std::nullopt) << text;
  }
}

struct OutputCase {
  Polarity polarity;
  const char* heading;
  // Picks the expected arithmetic in the test, and must agree with polarity in each case.
  bool cathode;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << (c.cathode ? "cathode" : "anode"); }

class CommonOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(CommonOutput, HeadingThenTheSixteenDpACodes) {
  const OutputCase& c = GetParam();
  const std::string_view text = CommonOutputText(c.polarity);
  const std::string heading = std::string(c.heading) + " ";
  // Once this holds, the text is at least as long as the heading, so the substr below cannot
  // throw.
  ASSERT_EQ(text.substr(0, heading.size()), heading);
  const std::vector<std::string> items = Split(text.substr(heading.size()));
  ASSERT_EQ(items.size(), std::size(kShapes));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const unsigned raw = Weigh(Lit(kShapes[i].lit), true);
    EXPECT_EQ(items[i], Lower(FormatCode(static_cast<std::uint8_t>(c.cathode ? raw : 255 - raw))))
        << kShapes[i].character;
    // What the window shows for the same pattern is the same code in upper case.
    CodeCalculator calculator;
    const auto shown = calculator.Refresh(CharacterPatterns()[i].lit, kOrderDpA, c.cathode);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(items[i], Lower(*shown));
  }
}

// The headings are split into two literals because a hex escape takes every hex digit that
// follows, and the 0 of "0-F" would be read as part of it.
INSTANTIATE_TEST_SUITE_P(Polarities, CommonOutput,
                         testing::Values(OutputCase{Polarity::CommonCathode,
                                                    "\xE5\x85\xB1\xE9\x98\xB4"
                                                    "0-F dp-a",
                                                    true},
                                         OutputCase{Polarity::CommonAnode,
                                                    "\xE5\x85\xB1\xE9\x98\xB3"
                                                    "0-F dp-a",
                                                    false}));

// Compares whole literals without Weigh, Split or Lower, so a mistake in those helpers cannot hide
// a changed separator, space or digit. Entries at the same position in the two lists add up to
// 0xff, such as 0x3f and 0xc0.
TEST(CommonOutputText, IsByteForByteTheFixedString) {
  EXPECT_EQ(CommonOutputText(Polarity::CommonCathode),
            "\xE5\x85\xB1\xE9\x98\xB4"
            "0-F dp-a "
            "0x3f,0x06,0x5b,0x4f,0x66,0x6d,0x7d,0x07,0x7f,0x6f,0x77,0x7c,0x39,0x5e,0x79,0x71");
  EXPECT_EQ(CommonOutputText(Polarity::CommonAnode),
            "\xE5\x85\xB1\xE9\x98\xB3"
            "0-F dp-a "
            "0xc0,0xf9,0xa4,0xb0,0x99,0x92,0x82,0xf8,0x80,0x90,0x88,0x83,0xc6,0xa1,0x86,0x8e");
}

}  // namespace
}  // namespace segcode
