// Texts to digits: points, line ends, characters without a shape and bytes that are not UTF-8,
// fed whole and one byte at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font.h"
#include "segment_code.h"
#include "text_encoder.h"

namespace segcode {
namespace {

// Lines of dp-a codes ("0x06 0xDB"), as the digits' lit segments are dp-a codes.
struct Collect {
  std::vector<std::string> lines;
  std::string line;
  std::vector<Digit> digits;
  void OnDigit(const Digit& digit) {
    line += (line.empty() ? "" : " ") + FormatCode(digit.lit);
    digits.push_back(digit);
  }
  void OnLineEnd() {
    lines.push_back(line);
    line.clear();
  }
};

struct Outcome {
  std::vector<std::string> lines;
  bool ok;
  EncodeFailure failure;
};

Outcome Encode(std::string_view text, UnknownCharacters unknown, bool byteByByte,
               const Font& font = Font()) {
  TextEncoder encoder(font, unknown);
  Collect sink;
  bool ok = true;
  if (byteByByte) {
    for (std::size_t i = 0; i < text.size() && ok; ++i) {
      ok = encoder.Feed(text.substr(i, 1), sink);
    }
  } else {
    ok = encoder.Feed(text, sink);
  }
  ok = ok && encoder.Finish(sink);
  return {sink.lines, ok, encoder.failure()};
}

struct TextCase {
  const char* text;
  std::vector<std::string> lines;
};

class Encoding : public testing::TestWithParam<TextCase> {};

TEST_P(Encoding, GivesTheseLines) {
  const TextCase& c = GetParam();
  for (const bool byteByByte : {false, true}) {
    const Outcome outcome = Encode(c.text, UnknownCharacters::Error, byteByByte);
    ASSERT_TRUE(outcome.ok) << c.text;
    EXPECT_EQ(outcome.lines, c.lines) << c.text << (byteByByte ? " byte by byte" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Encoding,
    testing::Values(
        TextCase{"", {}}, TextCase{"\n", {""}}, TextCase{"\n\n", {"", ""}}, TextCase{"0", {"0x3F"}},
        TextCase{"HELP", {"0x76 0x79 0x38 0x73"}}, TextCase{"12.34", {"0x06 0xDB 0x4F 0x66"}},
        TextCase{"1..2", {"0x86 0x80 0x5B"}}, TextCase{".1", {"0x80 0x06"}},
        TextCase{"1,", {"0x86"}}, TextCase{"1.,", {"0x86 0x80"}},
        TextCase{"-12.5", {"0x40 0x06 0xDB 0x6D"}}, TextCase{"1 .", {"0x06 0x80"}},
        TextCase{"Err", {"0x79 0x50 0x50"}},
        TextCase{"25\xC2\xB0"
                 "C",
                 {"0x5B 0x6D 0x63 0x39"}},
        // A character of two bytes takes a point like any other.
        TextCase{"\xC2\xB0.\xC2\xB0\xC2\xB0\n.\xC2\xB0", {"0xE3 0x63 0x63", "0x80 0x63"}},
        // A point does not reach over a line end.
        TextCase{"1\n.2", {"0x06", "0x80 0x5B"}}, TextCase{"a\r\nb\r\n", {"0x77", "0x7C"}},
        TextCase{"a\nb", {"0x77", "0x7C"}}, TextCase{"a\r", {"0x77"}}));

TEST(Encoding, UnknownCharactersAsChosen) {
  EXPECT_EQ(Encode("K1", UnknownCharacters::Blank, false).lines,
            std::vector<std::string>{"0x00 0x06"});
  EXPECT_EQ(Encode("K.1", UnknownCharacters::Minus, false).lines,
            std::vector<std::string>{"0xC0 0x06"});
  Collect sink;
  const Font font;
  TextEncoder encoder(font, UnknownCharacters::Blank);
  ASSERT_TRUE(encoder.Feed("x.", sink));
  ASSERT_TRUE(encoder.Finish(sink));
  ASSERT_EQ(sink.digits.size(), 1U);
  EXPECT_TRUE(sink.digits[0].substituted);
  EXPECT_EQ(sink.digits[0].character, U'x');
  EXPECT_EQ(sink.digits[0].point, U'.');
}

TEST(Encoding, VariantsReachTheDigits) {
  const Font font(ShapeVariants{true, true});
  EXPECT_EQ(Encode("679", UnknownCharacters::Error, false, font).lines,
            std::vector<std::string>{"0x7C 0x27 0x67"});
}

struct FailureCase {
  const char* text;
  EncodeFailure::Kind kind;
  char32_t character;
  unsigned byte;
  std::uint64_t line;
  std::uint64_t column;
  std::uint64_t offset;
  std::vector<std::string> linesBefore;
};

class Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Failure, NamesTheCharacterOrByteAndWhere) {
  const FailureCase& c = GetParam();
  for (const bool byteByByte : {false, true}) {
    const Outcome outcome = Encode(c.text, UnknownCharacters::Error, byteByByte);
    ASSERT_FALSE(outcome.ok) << c.text;
    EXPECT_EQ(outcome.failure.kind, c.kind);
    EXPECT_EQ(outcome.failure.character, c.character);
    EXPECT_EQ(outcome.failure.byte, c.byte);
    EXPECT_EQ(outcome.failure.line, c.line);
    EXPECT_EQ(outcome.failure.column, c.column);
    EXPECT_EQ(outcome.failure.offset, c.offset);
    EXPECT_EQ(outcome.lines, c.linesBefore);
  }
}

using K = EncodeFailure::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, Failure,
    testing::Values(FailureCase{"K", K::NoShape, U'K', 0, 1, 1, 0, {}},
                    FailureCase{"OK", K::NoShape, U'K', 0, 1, 2, 1, {}},
                    FailureCase{"12\n3\xC2\xB0x", K::NoShape, U'x', 0, 2, 3, 6, {"0x06 0x5B"}},
                    FailureCase{"a\tb", K::NoShape, U'\t', 0, 1, 2, 1, {}},
                    FailureCase{"a\rb", K::NoShape, U'\r', 0, 1, 2, 1, {}},
                    FailureCase{"\xE2\x82\xAC", K::NoShape, U'\u20AC', 0, 1, 1, 0, {}},
                    // Each character of two bytes counts once in the line, twice in the offset.
                    FailureCase{
                        "1\n\xC2\xB0\xC2\xB0\xC3\xA9", K::NoShape, U'\u00E9', 0, 2, 3, 6, {"0x06"}},
                    FailureCase{"\xC2\xB0.K", K::NoShape, U'K', 0, 1, 3, 3, {}},
                    FailureCase{"\xC2\xB0\xC2(", K::NotUtf8, 0, 0xC2, 1, 2, 2, {}},
                    FailureCase{"1\xFF", K::NotUtf8, 0, 0xFF, 1, 2, 1, {}},
                    FailureCase{"1\n2\xC3", K::NotUtf8, 0, 0xC3, 2, 2, 3, {"0x06"}},
                    FailureCase{"\xC3(", K::NotUtf8, 0, 0xC3, 1, 1, 0, {}},
                    FailureCase{"\xC0\xAF", K::NotUtf8, 0, 0xC0, 1, 1, 0, {}},
                    FailureCase{"\xE0\x80\xAF", K::NotUtf8, 0, 0xE0, 1, 1, 0, {}},
                    FailureCase{"\xED\xA0\x80", K::NotUtf8, 0, 0xED, 1, 1, 0, {}},
                    FailureCase{"\xF4\x90\x80\x80", K::NotUtf8, 0, 0xF4, 1, 1, 0, {}},
                    FailureCase{"\x80", K::NotUtf8, 0, 0x80, 1, 1, 0, {}}));

}  // namespace
}  // namespace segcode
