// Texts to digits: points, line ends, characters without a shape and bytes that are not UTF-8,
// fed whole and one byte at a time; and the codes written a block at a time, which must be those
// of the digits whatever the pieces and wherever a block ends, on the vector path and the plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calculator/segment_code.h"
#include "digit/wiring.h"
#include "font/font.h"
#include "text/text_encoder.h"
#include "text/vector_run.h"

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

using CodeTable = std::array<std::uint8_t, 256>;

// Raw codes as segcode-cli writes them: one byte a digit, nothing at a line end, written through
// a writer that the encoder may hand whole blocks. Where each line ended is kept.
struct RawSink {
  struct Writer {
    static constexpr bool kOneByteCodes = true;
    char8_t* cursor;
    const CodeTable* codes;
    void OnDigit(const Digit& digit) { *cursor++ = static_cast<char8_t>((*codes)[digit.lit]); }
  };
  explicit RawSink(const CodeTable& table) : codes(&table) {}
  // Room for a code per byte and the slack a block writes past its codes.
  void Expect(std::size_t bytes) { buffer.resize(used + bytes + 64); }
  [[nodiscard]] Writer Writer() { return {buffer.data() + used, codes}; }
  void Take(const struct Writer& writer) {
    used = static_cast<std::size_t>(writer.cursor - buffer.data());
  }
  void OnDigit(const Digit& digit) { buffer[used++] = static_cast<char8_t>((*codes)[digit.lit]); }
  void OnLineEnd() { lineEnds.push_back(used); }
  [[nodiscard]] std::u8string Codes() const { return {buffer.data(), used}; }

  const CodeTable* codes;
  std::vector<char8_t> buffer;
  std::size_t used = 0;
  std::vector<std::size_t> lineEnds;
};

// The same codes and line ends from digits handed over one at a time.
struct DigitSink {
  explicit DigitSink(const CodeTable& table) : codes(&table) {}
  void OnDigit(const Digit& digit) { out += static_cast<char8_t>((*codes)[digit.lit]); }
  void OnLineEnd() { lineEnds.push_back(out.size()); }
  const CodeTable* codes;
  std::u8string out;
  std::vector<std::size_t> lineEnds;
};

struct RawOutcome {
  std::u8string codes;
  std::vector<std::size_t> lineEnds;
  bool ok;
  EncodeFailure failure;
};

// Feeds the text in pieces that end at `cuts`.
RawOutcome EncodeRaw(std::string_view text, const std::vector<std::size_t>& cuts,
                     const CodeTable& codes, UnknownCharacters unknown) {
  const Font font;
  TextEncoder encoder(font, unknown);
  RawSink sink(codes);
  bool ok = true;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= cuts.size() && ok; ++i) {
    const std::size_t to = i < cuts.size() ? cuts[i] : text.size();
    sink.Expect(to - from);
    ok = encoder.Feed(text.substr(from, to - from), sink);
    from = to;
  }
  ok = ok && encoder.Finish(sink);
  return {sink.Codes(), sink.lineEnds, ok, encoder.failure()};
}

RawOutcome EncodeDigits(std::string_view text, const CodeTable& codes, UnknownCharacters unknown) {
  const Font font;
  TextEncoder encoder(font, unknown);
  DigitSink sink(codes);
  const bool ok = encoder.Feed(text, sink) && encoder.Finish(sink);
  return {sink.out, sink.lineEnds, ok, encoder.failure()};
}

void ExpectSame(const RawOutcome& raw, const RawOutcome& digits, const std::string& what) {
  ASSERT_EQ(raw.ok, digits.ok) << what;
  // Line ends read in one block run are told once, at the last of them.
  EXPECT_TRUE(std::includes(digits.lineEnds.begin(), digits.lineEnds.end(), raw.lineEnds.begin(),
                            raw.lineEnds.end()))
      << what;
  EXPECT_EQ(raw.lineEnds.empty(), digits.lineEnds.empty()) << what;
  if (!raw.lineEnds.empty() && !digits.lineEnds.empty()) {
    EXPECT_EQ(raw.lineEnds.back(), digits.lineEnds.back()) << what;
  }
  if (raw.ok) {
    EXPECT_TRUE(raw.codes == digits.codes) << what;
    return;
  }
  // After an error only the complete lines count, and the last digit may not have gone out.
  const std::size_t complete = digits.lineEnds.empty() ? 0 : digits.lineEnds.back();
  EXPECT_TRUE(raw.codes.substr(0, complete) == digits.codes.substr(0, complete)) << what;
  EXPECT_EQ(raw.failure.kind, digits.failure.kind) << what;
  EXPECT_EQ(raw.failure.character, digits.failure.character) << what;
  EXPECT_EQ(raw.failure.line, digits.failure.line) << what;
  EXPECT_EQ(raw.failure.column, digits.failure.column) << what;
  EXPECT_EQ(raw.failure.offset, digits.failure.offset) << what;
}

CodeTable Table(const Wiring& wiring, Polarity polarity) {
  CodeTable codes{};
  for (unsigned lit = 0; lit < codes.size(); ++lit) {
    codes[lit] = WithPolarity(wiring.Encode(static_cast<SegmentMask>(lit)), polarity);
  }
  return codes;
}

// Runs a test with the vector run as the processor allows it, or with the plain path forced.
class RawCodes : public testing::TestWithParam<bool> {
protected:
  void SetUp() override { VectorRun::ForceScalar(GetParam()); }
  void TearDown() override { VectorRun::ForceScalar(false); }
};

INSTANTIATE_TEST_SUITE_P(Paths, RawCodes, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Scalar" : "Vector";
                         });

TEST_P(RawCodes, TheSwitchDecidesWhichPathRuns) {
  const VectorRun run{VectorRun::Codes{}};
  EXPECT_EQ(run.Usable(), !GetParam() && VectorRun::Supported());
}

// What a block must get right: a point just before, on and after its first and last lane, a
// character of two bytes across its end, line ends, and bytes it has to leave to the slow path.
TEST_P(RawCodes, SameAsTheDigitsWhereverBlocksAndPiecesEnd) {
  const std::vector<std::string> marks{
      ".",         "..",   ",.",       "\n",           "\n.",      "\r\n", "\xC2\xB0",
      "\xC2\xB0.", "K",    "\t.",      "\xE2\x82\xAC", "\xC2\xB5", "\xC2", "\xFF",
      " .",        "\xB0", "\xC3\xB0", "\r\n.",        "\r.",      "\r"};
  const std::string digits = "0123456789AbCdEF-HELP Err 25 ";
  std::vector<std::string> texts;
  for (const std::string& mark : marks) {
    for (const std::size_t at : {0U, 1U, 30U, 31U, 32U, 33U, 62U, 63U, 64U, 65U, 96U}) {
      std::string text;
      while (text.size() < 140) {
        text += digits;
      }
      text.insert(at, mark);
      texts.push_back(text);
      // A mark again a block further on, and a text that ends on it.
      texts.push_back(text.insert(at + 32, mark));
      texts.push_back(text.substr(0, at + 32 + mark.size()));
    }
  }
  const Wiring wiring = *ParseWiring("a-dp");
  const std::array<CodeTable, 3> tables{
      Table(DefaultWiring(), Polarity::CommonCathode), Table(wiring, Polarity::CommonAnode),
      // Where dp does not flip the same bits of every code, the blocks are not used.
      [] {
        CodeTable codes{};
        for (unsigned lit = 0; lit < codes.size(); ++lit) {
          codes[lit] = static_cast<std::uint8_t>(lit * 37 + 11);
        }
        return codes;
      }()};
  for (const CodeTable& codes : tables) {
    for (const auto unknown : {UnknownCharacters::Error, UnknownCharacters::Blank}) {
      for (const std::string& text : texts) {
        const RawOutcome wanted = EncodeDigits(text, codes, unknown);
        ExpectSame(EncodeRaw(text, {}, codes, unknown), wanted, text);
        for (std::size_t cut = 0; cut <= text.size(); cut += 7) {
          ExpectSame(EncodeRaw(text, {cut}, codes, unknown), wanted,
                     text + " cut at " + std::to_string(cut));
        }
      }
    }
  }
}

}  // namespace
}  // namespace segcode
