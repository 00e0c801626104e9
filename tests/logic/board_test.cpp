// Boards: images of texts on every preset against the bytes their datasheets and drivers give,
// descriptions that are wrong, marquees and generated animations, and layouts found back from
// the images they wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/animation.h"
#include "board/board.h"
#include "board/frame_writer.h"
#include "board/scroller.h"
#include "board/wide_frame_writer.h"
#include "detect/board_detection.h"
#include "detect/wide_board_detection.h"

namespace segcode {
namespace {

using Bytes = std::vector<std::uint8_t>;

Board Parsed(std::string_view text) {
  const auto board = ParseBoard(text);
  EXPECT_TRUE(board.ok()) << text << ": " << (board ? "" : board.error());
  return board ? *board : *ParseBoard("digits=1");
}

// A seven-segment writer of the board; a board of wider digits gets the seven-segment default.
Wiring SevenWiring(const Board& board) {
  return board.Layout().segments == DigitKind::Seven ? board.Wiring().Seven() : DefaultWiring();
}

FrameWriter Writer(const Board& board, Polarity polarity = Polarity::CommonCathode,
                   Mounting mounting = {}) {
  return FrameWriter(board, SevenWiring(board), polarity, mounting);
}

struct FrameCase {
  const char* board;
  const char* text;
  Align align;
  Bytes image;
  Polarity polarity = Polarity::CommonCathode;
  Mounting mounting = {};
};

class BoardFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(BoardFrames, AreTheBytesTheDriverWrites) {
  const FrameCase& row = GetParam();
  const Font font;
  const auto image =
      Writer(Parsed(row.board), row.polarity, row.mounting).Frame(row.text, row.align, font);
  ASSERT_TRUE(image.ok()) << image.error();
  EXPECT_EQ(*image, row.image);
}

constexpr Align kLeft = Align::Left;
constexpr Align kRight = Align::Right;

INSTANTIATE_TEST_SUITE_P(
    Presets, BoardFrames,
    testing::Values(
        // TM1637 clock module: the colon is the dp bit of the second digit.
        FrameCase{"tm1637-4", "12:34", kLeft, {0x06, 0xDB, 0x4F, 0x66}},
        FrameCase{"tm1637-4", "8.8.8.8.", kLeft, {0xFF, 0xFF, 0xFF, 0xFF}},
        FrameCase{"tm1637-4", "12", kLeft, {0x06, 0x5B, 0x00, 0x00}},
        FrameCase{"tm1637-4", "12", kRight, {0x00, 0x00, 0x06, 0x5B}},
        FrameCase{"tm1637-4", "2:34", kRight, {0x00, 0xDB, 0x4F, 0x66}},
        FrameCase{"tm1637-4", "12:34", kLeft, {0xF9, 0x24, 0xB0, 0x99}, Polarity::CommonAnode},
        // Upside down: the digits swap ends and turn, and the colon stays between 2 and 3.
        FrameCase{"tm1637-4",
                  "12:34",
                  kLeft,
                  {0x74, 0xF9, 0x5B, 0x30},
                  Polarity::CommonCathode,
                  Mounting{true, false, false}},
        // Six digits on grids 3,2,1,6,5,4.
        FrameCase{"tm1637-6", "123456", kLeft, {0x4F, 0x5B, 0x06, 0x7D, 0x6D, 0x66}},
        // HT16K33 backpack: rows 0, 1, 3, 4 low bytes, the colon 0x02 in row 2.
        FrameCase{"ht16k33-4",
                  "12:34",
                  kLeft,
                  {0x06, 0, 0x5B, 0, 0x02, 0, 0x4F, 0, 0x66, 0, 0, 0, 0, 0, 0, 0}},
        FrameCase{"ht16k33-4",
                  "1234",
                  kLeft,
                  {0x06, 0, 0x5B, 0, 0x00, 0, 0x4F, 0, 0x66, 0, 0, 0, 0, 0, 0, 0}},
        // MAX7219: register 1 is the rightmost digit, bits DP A B C D E F G.
        FrameCase{"max7219-8", "12345678", kLeft, {0x7F, 0x70, 0x5F, 0x5B, 0x33, 0x79, 0x6D, 0x30}},
        FrameCase{"max7219-8", "1.", kRight, {0xB0, 0, 0, 0, 0, 0, 0, 0}},
        // TM1638 LED&KEY: digits at the even addresses, LEDs dark at the odd ones.
        FrameCase{"tm1638",
                  "12345678",
                  kLeft,
                  {0x06, 0, 0x5B, 0, 0x4F, 0, 0x66, 0, 0x6D, 0, 0x7D, 0, 0x07, 0, 0x7F, 0}},
        // TM1638 common anode: segment s at byte 2s, digit i at bit i.
        FrameCase{"tm1638-anode", "8", kLeft, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0}},
        FrameCase{"tm1638-anode",
                  "1.",
                  kRight,
                  {0, 0, 0x80, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0}},
        FrameCase{"tm1638-anode",
                  "88888888",
                  kLeft,
                  {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0}},
        // A board described in words, digits out of order and a colon of its own.
        FrameCase{"digits=3 offsets=2,0,1 bytes=4 colon=3.7 colon-after=1",
                  "1:23",
                  kLeft,
                  {0x5B, 0x4F, 0x06, 0x80}}));

struct FrameError {
  const char* board;
  const char* text;
  const char* error;
};

class BoardFrameErrors : public testing::TestWithParam<FrameError> {};

TEST_P(BoardFrameErrors, SayWhatIsWrong) {
  const FrameError& row = GetParam();
  const Font font;
  const auto image = Writer(Parsed(row.board)).Frame(row.text, kLeft, font);
  ASSERT_FALSE(image.ok());
  EXPECT_EQ(image.error(), row.error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BoardFrameErrors,
    testing::Values(FrameError{"tm1637-4", "12345", "the text has 5 digits, the board 4"},
                    FrameError{"tm1638", "12:34", "':' after digit 2: the board has no colon"},
                    FrameError{"tm1637-4", "1:234",
                               "':' after digit 1: the board's colon is after digit 2"},
                    FrameError{"tm1637-4", ":12", "':' (character 1) follows no digit"},
                    FrameError{"tm1637-4", "1::2", "':' (character 3) follows no digit"},
                    FrameError{"tm1637-4", "1x", "'x' (character 2) has no shape"},
                    // The words encode has for the same mistakes.
                    FrameError{"tm1637-4", "1\xFF", "byte 0xFF (byte offset 1) is not UTF-8"},
                    FrameError{"tm1637-4", "1\xC3", "byte 0xC3 (byte offset 1) is not UTF-8"},
                    FrameError{"tm1637-4", "1\u00E9", "U+00E9 (character 2) has no shape"}));

TEST(BoardPresets, ReadBackFromTheirOwnDescription) {
  for (const BoardPreset& preset : BoardPresets()) {
    SCOPED_TRACE(preset.name);
    const Board board = Parsed(preset.name);
    const Board again = Parsed(board.Description());
    EXPECT_EQ(again.Description(), board.Description());
    EXPECT_EQ(again.Layout().offsets, board.Layout().offsets);
    EXPECT_FALSE(preset.source.empty());
  }
}

// A board's wiring is of its digits' kind, read once the kind is known and written back.
TEST(BoardDescriptions, CarryAWiringOfTheirDigitsKind) {
  const Board board = Parsed("wiring=linux digits=2 segments=14 width=2");
  EXPECT_EQ(board.Wiring(), *ParseDigitWiring(DigitKind::Fourteen, "linux"));
  EXPECT_EQ(board.Description(), "digits=2 bytes=4 segments=14 width=2 offsets=0,2 wiring=linux");
  EXPECT_EQ(Parsed(board.Description()).Wiring(), board.Wiring());
  EXPECT_EQ(Parsed("digits=2 segments=16 width=2").Wiring(),
            DefaultDigitWiring(DigitKind::Sixteen));
  EXPECT_EQ(Parsed("max7219-8").Wiring().Name(), "max7219");
}

TEST(BoardDescriptions, ReadAsAFileWithCommentsAndSpaces) {
  const Board board = Parsed(
      "# a clock\ndigits = 4\norder = 3, 2, 1, 0   # right to left\n"
      "colon = dp2\r\n");
  EXPECT_EQ(board.Description(), "digits=4 bytes=4 offsets=3,2,1,0 colon=dp2 colon-after=2");
}

// The words of --digits, --order, --offsets and --colon, each value read on its own: as a
// description reads them, but a value holding a description's own syntax is no second word.
struct GivenWords {
  std::vector<BoardWord> words;
  const char* description;
  const char* error;
};

class BoardWords : public testing::TestWithParam<GivenWords> {};

TEST_P(BoardWords, ReadAsTheDescriptionOrNameTheWord) {
  const GivenWords& row = GetParam();
  const auto board = BoardOfWords(row.words);
  if (row.description != nullptr) {
    ASSERT_TRUE(board.ok()) << board.error();
    EXPECT_EQ(board->Description(), Parsed(row.description).Description());
  } else {
    ASSERT_FALSE(board.ok());
    EXPECT_EQ(board.error(), row.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, BoardWords,
    testing::Values(
        GivenWords{{{"digits", "4"}, {"colon", "DP2"}}, "digits=4 colon=dp2", nullptr},
        GivenWords{{{"digits", " 4"}, {"order", "3, 2 ,1,0 "}}, "digits=4 order=3,2,1,0", nullptr},
        GivenWords{
            {{"offsets", "0,2,6,8"}, {"colon", "4.1"}}, "offsets=0,2,6,8 colon=4.1", nullptr},
        GivenWords{{{"digits", "four"}}, nullptr, "'digits=four': a number is expected"},
        GivenWords{
            {{"digits", "4 colon=dp2"}}, nullptr, "'digits=4 colon=dp2': a number is expected"},
        GivenWords{{{"digits", "4"}, {"order", "2;1"}},
                   nullptr,
                   "'order=2;1': numbers separated by commas are expected"},
        GivenWords{
            {{"digits", "3"}, {"order", "0,1"}}, nullptr, "digits=3 but 2 places are given"}));

struct DescriptionError {
  const char* text;
  const char* error;
};

class BoardDescriptionErrors : public testing::TestWithParam<DescriptionError> {};

TEST_P(BoardDescriptionErrors, NameTheWord) {
  const auto board = ParseBoard(GetParam().text);
  ASSERT_FALSE(board.ok());
  EXPECT_EQ(board.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Words, BoardDescriptionErrors,
    testing::Values(
        DescriptionError{"tm1639",
                         "'tm1639' is neither a preset (tm1637-4, tm1637-6, ht16k33-4, "
                         "ht16k33-14x4, max7219-8, tm1638, tm1638-anode) nor a description "
                         "such as digits=4"},
        DescriptionError{"digits=4 size=3",
                         "'size' is not a board word (digits, order, offsets, "
                         "width, bytes, segments, transposed, colon, colon-after, "
                         "leds, wiring)"},
        DescriptionError{"digits=four", "'digits=four': a number is expected"},
        DescriptionError{"digits=3 order=0,1", "digits=3 but 2 places are given"},
        DescriptionError{"digits=2 offsets=0,0",
                         "byte 0.0 is used twice, the second time by digit 2"},
        DescriptionError{"digits=4 bytes=4 colon=4.1", "the board uses 5 bytes but has 4"},
        DescriptionError{"digits=4 colon=1.9",
                         "'colon=1.9': BYTE.BIT (bit 0 to 7) or dpN is expected"},
        DescriptionError{"digits=4 colon=dp5", "the colon is the dp of digit 5 of 4"},
        DescriptionError{"digits=4 colon=dp2 colon-after=4",
                         "the colon follows digit 4, which must be from 1 to 3"},
        DescriptionError{"digits=4 wiring=a,b",
                         "'wiring=a,b': 2 segment names, not 8: 'c', 'd', "
                         "'e', 'f', 'g', 'dp' are missing"},
        DescriptionError{"digits=2 transposed=0,1,2",
                         "transposed needs the byte of each of the 8 "
                         "code bits, not 3"},
        DescriptionError{"colon=dp1", "the number of digits is missing: give digits=N"},
        DescriptionError{"digits=4 segments=15", "'segments=15': 7, 14 or 16 is expected"},
        DescriptionError{"digits=4 segments=14", "a digit of 14 segments is 2 bytes wide, not 1"},
        DescriptionError{"digits=4 segments=16 width=2 colon=dp2",
                         "a board of 16 segments draws \":\" in a digit and has no colon"},
        // A wiring of the digits' kind, whichever word comes first.
        DescriptionError{"digits=4 segments=14 width=2 wiring=max7219",
                         "'wiring=max7219': 'max7219' is a preset of another kind of digit (7 "
                         "segments)"},
        DescriptionError{"wiring=ht16k33 digits=4",
                         "'wiring=ht16k33': 'ht16k33' is a preset of another kind of digit "
                         "(14 segments)"},
        DescriptionError{"digits=4 segments=16 width=2 wiring=dp-a1",
                         "the wiring dp-a1 has codes of 17 bits, the digits 16"}));

struct WideFrameCase {
  const char* board;
  const char* text;
  Align align;
  Bytes image;
  Polarity polarity = Polarity::CommonCathode;
  Mounting mounting = {};
};

class WideBoardFrames : public testing::TestWithParam<WideFrameCase> {};

TEST_P(WideBoardFrames, AreTheWordsTheDriverWrites) {
  const WideFrameCase& row = GetParam();
  const Board board = Parsed(row.board);
  const DigitKind kind = board.Layout().segments;
  const WideFrameWriter writer(board, DefaultDigitWiring(kind), row.polarity, row.mounting);
  const auto image = writer.Frame(row.text, row.align, DigitFont(kind));
  ASSERT_TRUE(image.ok()) << image.error();
  EXPECT_EQ(*image, row.image);
}

// The alphanumeric backpack's font table gives A 0x00F7, B 0x128F, C 0x0039, D 0x120F, 1 0x0406,
// 2 0x00DB and DP 0x4000; its driver writes each word low byte first at RAM bytes 2i and 2i+1.
INSTANTIATE_TEST_SUITE_P(
    Presets, WideBoardFrames,
    testing::Values(
        WideFrameCase{
            "ht16k33-14x4", "ABCD", kLeft, {0xF7, 0x00, 0x8F, 0x12, 0x39, 0x00, 0x0F, 0x12}},
        WideFrameCase{"ht16k33-14x4", "12.", kRight, {0, 0, 0, 0, 0x06, 0x04, 0xDB, 0x40}},
        // Common anode: all 16 bits of the word flip, as encode --anode writes them.
        WideFrameCase{"ht16k33-14x4",
                      "A",
                      kLeft,
                      {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                      Polarity::CommonAnode},
        // Upside down: the text starts at the last word, each shape turned (A loses a for d).
        WideFrameCase{"ht16k33-14x4",
                      "AB",
                      kLeft,
                      {0, 0, 0, 0, 0x79, 0x12, 0xFE, 0x00},
                      Polarity::CommonCathode,
                      Mounting{true, false, false}},
        WideFrameCase{"digits=2 segments=16 width=2 order=1,0", "A", kLeft, {0, 0, 0xCF, 0x03}},
        // Transposed: code bit j of every digit in byte j, digit i in bit i.
        WideFrameCase{"digits=2 segments=14 width=2 "
                      "transposed=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15",
                      "1A",
                      kLeft,
                      {0x02, 0x03, 0x03, 0, 0x02, 0x02, 0x02, 0x02, 0, 0, 0x01, 0, 0, 0, 0, 0}}));

TEST(WideBoardFrames, SayWhatIsWrong) {
  const WideFrameWriter writer(Parsed("ht16k33-14x4"), DefaultDigitWiring(DigitKind::Fourteen),
                               Polarity::CommonCathode, Mounting{});
  const DigitFont font(DigitKind::Fourteen);
  const auto tooLong = writer.Frame("ABCDE", kLeft, font);
  ASSERT_FALSE(tooLong.ok());
  EXPECT_EQ(tooLong.error(), "the text has 5 digits, the board 4");
  const auto unshaped = writer.Frame("A\u00E9", kLeft, font);
  ASSERT_FALSE(unshaped.ok());
  EXPECT_EQ(unshaped.error(), "U+00E9 (character 2) has no shape");
}

std::vector<Bytes> Scrolled(const FrameWriter& writer, std::string_view text, std::size_t piece) {
  const Font font;
  Scroller scroller(writer, font);
  std::vector<Bytes> frames;
  const auto keep = [&](const std::uint8_t* images, std::size_t count,
                        std::span<const BoardCell> cells) {
    EXPECT_EQ(cells.size(), count + writer.Digits() - 1);
    for (std::size_t j = 0; j < count; ++j) {
      const std::uint8_t* const image = images + j * writer.Bytes();
      frames.emplace_back(image, image + writer.Bytes());
      // The run's cells are the frame's, as Write() writes them.
      Bytes again(writer.Bytes());
      writer.Write(cells.subspan(j, writer.Digits()), again.data());
      EXPECT_EQ(frames.back(), again);
    }
  };
  for (std::size_t at = 0; at < text.size(); at += piece) {
    EXPECT_TRUE(scroller.Feed(text.substr(at, piece), keep));
  }
  EXPECT_TRUE(scroller.Finish(keep));
  return frames;
}

TEST(Scroll, EntersFromTheRightUntilTheLastDigitReachesTheLeft) {
  const FrameWriter writer = Writer(Parsed("tm1637-4"));
  // Points and colons are joined to their digit however the text is split.
  for (std::size_t piece = 1; piece <= 4; ++piece) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(Scrolled(writer, "12:3", piece).size(), 6U);
  }
  EXPECT_EQ(Scrolled(writer, "1.2.3", 1), Scrolled(writer, "1.2.3", 5));
  EXPECT_EQ(Scrolled(writer, "12:3", 1),
            (std::vector<Bytes>{{0, 0, 0, 0x06},
                                {0, 0, 0x06, 0x5B},
                                {0, 0x06, 0x5B, 0x4F},
                                {0x06, 0xDB, 0x4F, 0},  // the colon lights once in place
                                {0x5B, 0x4F, 0, 0},
                                {0x4F, 0, 0, 0}}));
  EXPECT_TRUE(Scrolled(writer, "", 1).empty());
}

TEST(Scroll, StopsAtACharacterWithNoShape) {
  const FrameWriter writer = Writer(Parsed("tm1637-4"));
  const Font font;
  Scroller scroller(writer, font);
  std::size_t frames = 0;
  EXPECT_FALSE(scroller.Feed("12x", [&](const std::uint8_t*, std::size_t count,
                                        std::span<const BoardCell>) { frames += count; }));
  EXPECT_EQ(scroller.error(), "'x' (character 3) has no shape");
}

std::vector<Bytes> Frames(Animation animation, std::size_t bytes) {
  std::vector<Bytes> frames;
  Bytes image(bytes);
  while (animation.Next(image.data())) {
    frames.push_back(image);
  }
  return frames;
}

TEST(Animations, SpinnerRunsRoundEveryDigit) {
  const FrameWriter writer = Writer(Parsed("tm1637-4"));
  const auto frames = Frames(Animation(writer, AnimationKind::Spinner, 0), 4);
  ASSERT_EQ(frames.size(), 6U);
  for (std::size_t k = 0; k < frames.size(); ++k) {
    EXPECT_EQ(frames[k], Bytes(4, static_cast<std::uint8_t>(1U << k)));
  }
}

TEST(Animations, ChaseRunsRoundTheEdgeOfTheBoard) {
  const FrameWriter writer = Writer(Parsed("max7219-8"));
  const auto frames = Frames(Animation(writer, AnimationKind::Chase, 0), 8);
  ASSERT_EQ(frames.size(), 20U);
  // MAX7219 bits: a = 0x40, b = 0x20, c = 0x10, d = 0x08, e = 0x04, f = 0x02; the leftmost digit
  // is register 8 (byte 7).
  EXPECT_EQ(frames[0], (Bytes{0, 0, 0, 0, 0, 0, 0, 0x40}));
  EXPECT_EQ(frames[7], (Bytes{0x40, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(frames[8], (Bytes{0x20, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(frames[9], (Bytes{0x10, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(frames[10], (Bytes{0x08, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(frames[17], (Bytes{0, 0, 0, 0, 0, 0, 0, 0x08}));
  EXPECT_EQ(frames[18], (Bytes{0, 0, 0, 0, 0, 0, 0, 0x04}));
  EXPECT_EQ(frames[19], (Bytes{0, 0, 0, 0, 0, 0, 0, 0x02}));
}

TEST(Animations, BlinkAlternatesTheTextAndDarkForAnyNumberOfFrames) {
  const Font font;
  const FrameWriter writer = Writer(Parsed("ht16k33-4"), Polarity::CommonCathode);
  const auto cells = BoardCells("12:34", font);
  const auto placed = writer.Place(*cells, kLeft);
  ASSERT_TRUE(placed.ok());
  Animation blink(writer, AnimationKind::Blink, 100'000, *placed);
  Bytes image(16);
  std::uint64_t frames = 0;
  std::uint64_t lit = 0;
  while (blink.Next(image.data())) {
    lit += image[4] == 0x02 ? 1 : 0;
    ++frames;
  }
  EXPECT_EQ(frames, 100'000U);
  EXPECT_EQ(lit, 50'000U);
}

// A text that decides the wiring on four digits already, with the colon after the second: 0, 5
// and 7 light every segment, and with 4 each a different set of the four, so that no segment is
// lit by the colon's digit alone and could be taken for the colon.
std::string KnownText(const FrameWriter& writer) {
  constexpr std::string_view kDeciding = "04572318";
  std::string text;
  for (std::size_t d = 0; d < writer.Digits(); ++d) {
    text += kDeciding[d];
    if (writer.board().HasColon() && d == writer.ColonAfter()) {
      text += ':';
    }
  }
  return text;
}

TEST(DetectBoard, FindsEachPresetsLayoutFromItsOwnImage) {
  const Font font;
  for (const BoardPreset& preset : BoardPresets()) {
    const Board board = Parsed(preset.name);
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      // Memory that no digit uses stays 0, which a common-anode image cannot tell from lit bits;
      // a transposed board's digits are bits, and its other bits stay 0 whatever the polarity.
      if (polarity == Polarity::CommonAnode && board.Bytes() != board.Digits() &&
          !board.Layout().transposed) {
        continue;
      }
      SCOPED_TRACE(std::string(preset.name) + (polarity == Polarity::CommonAnode ? " anode" : ""));
      const FrameWriter writer = Writer(board, polarity);
      const std::string text = KnownText(writer);
      const auto image = writer.Frame(text, kLeft, font);
      ASSERT_TRUE(image.ok());
      const auto fits = DetectBoard(*image, text);
      ASSERT_TRUE(fits.ok()) << fits.error();
      ASSERT_EQ(fits->size(), 1U);
      const BoardFit& fit = fits->front();
      EXPECT_EQ(fit.offsets, board.Layout().offsets);
      EXPECT_EQ(fit.wiring, SevenWiring(board));
      EXPECT_EQ(fit.polarity, polarity);
      EXPECT_EQ(fit.colonBit, board.Layout().colonBit);
      EXPECT_EQ(fit.colonDigit, board.Layout().colonDigit);
      // The board it names writes the same image.
      EXPECT_EQ(*Writer(fit.board, polarity).Frame(text, kLeft, font), *image);
    }
  }
}

TEST(DetectBoard, SaysWhenTheTextCannotDecide) {
  // 1, 2, 3 and 4 light a and d for the same digits: the order is known, the wiring is not.
  const Font font;
  const FrameWriter writer = Writer(Parsed("tm1637-6"));
  const auto fits = DetectBoard(*writer.Frame("123456", kLeft, font), "123456");
  ASSERT_TRUE(fits.ok());
  ASSERT_GT(fits->size(), 1U);
  for (const BoardFit& fit : *fits) {
    EXPECT_EQ(fit.offsets, (std::vector<std::size_t>{2, 1, 0, 5, 4, 3}));
  }
  const auto none = DetectBoard(Bytes{0x06, 0x06}, "12");
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->empty());
  EXPECT_FALSE(DetectBoard(Bytes{0x06}, "1.").ok());
  EXPECT_FALSE(DetectBoard(Bytes{0x06, 0x5B}, "12:").ok());
  EXPECT_FALSE(DetectBoard(Bytes{0x06}, "12").ok());
}

// Images of transposed boards, written by frame from the boards' descriptions, found back.
struct TransposedCase {
  const char* board;
  const char* text;
  Polarity polarity = Polarity::CommonCathode;
  std::optional<Wiring> known = std::nullopt;
  // The description found, when it is not the board's own.
  const char* found = nullptr;
};

class DetectTransposed : public testing::TestWithParam<TransposedCase> {};

TEST_P(DetectTransposed, NamesTheLayoutThatWritesTheImageBack) {
  const TransposedCase& row = GetParam();
  const Font font;
  const Board board = Parsed(row.board);
  const Wiring wiring = row.known.value_or(SevenWiring(board));
  const FrameWriter writer(board, SevenWiring(board), row.polarity, Mounting{});
  const auto image = writer.Frame(row.text, kLeft, font);
  ASSERT_TRUE(image.ok()) << image.error();
  const auto fits = DetectBoard(*image, row.text, row.known);
  ASSERT_TRUE(fits.ok()) << fits.error();
  ASSERT_EQ(fits->size(), 1U) << (fits->empty() ? "" : fits->back().board.Description());
  const BoardFit& fit = fits->front();
  EXPECT_TRUE(fit.board.Layout().transposed);
  EXPECT_EQ(fit.board.Description(),
            row.found != nullptr ? std::string(row.found) : board.Description());
  EXPECT_EQ(fit.wiring, wiring);
  EXPECT_EQ(fit.polarity, row.polarity);
  const FrameWriter again(fit.board, fit.wiring, fit.polarity, Mounting{});
  EXPECT_EQ(*again.Frame(row.text, kLeft, font), *image);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DetectTransposed,
    testing::Values(
        // The common-anode TM1638 board: segment s in grid s (byte 2s), digit i in bit i; the
        // dp's byte, which the text leaves dark, continues the segments' spacing.
        TransposedCase{"tm1638-anode", "12345678"},
        TransposedCase{"tm1638-anode", "12345678", Polarity::CommonAnode},
        // The same driver wired the other way round, dp in the first byte.
        TransposedCase{"digits=8 bytes=16 transposed=14,12,10,8,6,4,2,0 offsets=7,6,5,4,3,2,1,0",
                       "12345678"},
        // Six digits in bits out of order, a byte a segment, the colon on the second's dp.
        TransposedCase{"digits=6 bytes=8 transposed=3,4,5,6,7,0,1,2 offsets=5,4,3,2,1,0 colon=dp2",
                       "04:5723"},
        TransposedCase{"digits=6 bytes=8 transposed=3,4,5,6,7,0,1,2 offsets=5,4,3,2,1,0 colon=dp2",
                       "04:5723", Polarity::CommonAnode},
        // A colon of its own after the digits' bytes, in the third digit's bit: its row lights
        // the third digit alone, as no segment of 04:57 does.
        TransposedCase{"digits=4 bytes=10 transposed=0,1,2,3,4,5,6,7 colon=9.2 colon-after=2",
                       "04:57"},
        // A known wiring names the code bits' bytes in its order.
        TransposedCase{"tm1638-anode", "12345678", Polarity::CommonCathode,
                       ParseWiring("a-dp").value(),
                       "digits=8 bytes=16 transposed=14,12,10,8,6,4,2,0 offsets=0,1,2,3,4,5,6,7 "
                       "wiring=a-dp"}));

TEST(DetectTransposed, NamesEveryLayoutWhenTheTextCannotDecide) {
  const Font font;
  // 1, 2 and 3 light a, d and g for the same digits, and never f: the bits of the digits are
  // known, the bytes of those segments are not.
  const Board board = Parsed("digits=3 bytes=8 transposed=0,1,2,3,4,5,6,7");
  const auto image = Writer(board).Frame("123", kLeft, font);
  const auto some = DetectBoard(*image, "123");
  ASSERT_TRUE(some.ok());
  ASSERT_GT(some->size(), 1U);
  for (const BoardFit& fit : *some) {
    EXPECT_TRUE(fit.board.Layout().transposed);
    EXPECT_EQ(fit.offsets, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(*Writer(fit.board).Frame("123", kLeft, font), *image);
  }
  // Eight digits alike are 40320 ways to give them bits.
  const Board tm1638 = Parsed("tm1638-anode");
  const auto alike = DetectBoard(*Writer(tm1638).Frame("88888888", kLeft, font), "88888888");
  ASSERT_FALSE(alike.ok());
  EXPECT_NE(alike.error().find("too many digits alike"), std::string::npos);
  // Bits lit that no segment of the text explains.
  Bytes noise = *Writer(tm1638).Frame("12345678", kLeft, font);
  noise[1] = 0x01;
  const auto none = DetectBoard(noise, "12345678");
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->empty());
}

// Boards of two-byte digits, written by frame with the wide fonts, found back.
struct WideDetectCase {
  const char* board;
  const char* text;
  const char* known;
  Polarity polarity = Polarity::CommonCathode;
};

class DetectWideBoards : public testing::TestWithParam<WideDetectCase> {};

TEST_P(DetectWideBoards, NamesTheLayoutThatWritesTheImageBack) {
  const WideDetectCase& row = GetParam();
  const Board board = Parsed(row.board);
  const DigitKind kind = board.Layout().segments;
  const DigitWiring wiring = *ParseDigitWiring(kind, row.known);
  const DigitFont font(kind);
  const auto image =
      WideFrameWriter(board, wiring, row.polarity, Mounting{}).Frame(row.text, kLeft, font);
  ASSERT_TRUE(image.ok()) << image.error();
  const std::vector<DigitFont> fonts{font};
  const auto found = DetectWideBoard(*image, row.text, fonts, wiring);
  ASSERT_TRUE(found.ok()) << found.error();
  ASSERT_EQ(found->fitCount, 1U);
  const WideBoardFit& fit = found->fits.front();
  EXPECT_EQ(fit.board.Description(), board.Description());
  EXPECT_EQ(fit.wiring, wiring);
  EXPECT_EQ(fit.polarity, row.polarity);
  EXPECT_EQ(*WideFrameWriter(fit.board, fit.wiring, fit.polarity, Mounting{})
                 .Frame(row.text, kLeft, font),
            *image);
  // Without the wiring the text's four digits cannot tell every segment, but the bytes are the
  // same in every fit.
  const auto unknown = DetectWideBoard(*image, row.text, fonts);
  ASSERT_TRUE(unknown.ok());
  ASSERT_GT(unknown->fitCount, 1U);
  for (const WideBoardFit& other : unknown->fits) {
    EXPECT_EQ(other.offsets, board.Layout().offsets);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DetectWideBoards,
    testing::Values(
        // The alphanumeric backpack: digit i's font word at bytes 2i, 2i+1, the low byte first.
        WideDetectCase{"ht16k33-14x4", "1234", "ht16k33"},
        WideDetectCase{"ht16k33-14x4", "AB:Z", "ht16k33", Polarity::CommonAnode},
        // Digits out of order in a larger memory, on odd bytes too.
        WideDetectCase{"digits=4 segments=14 width=2 bytes=16 offsets=8,11,0,4", "AB1Z", "ht16k33"},
        WideDetectCase{"digits=4 segments=16 width=2 bytes=12 order=5,3,1,0", "S16x", "m-a1"},
        // A wiring of no preset, g1 and g2 exchanged, which the search alone would never list.
        WideDetectCase{"ht16k33-14x4", "AB:Z", "-,dp,m,l,k,j,i,h,g1,g2,f,e,d,c,b,a",
                       Polarity::CommonAnode}));

TEST(DetectWideBoards, RefusesTextsThatCannotBeTold) {
  const DigitFont font(DigitKind::Fourteen);
  const std::vector<DigitFont> fonts{font};
  const Board board = Parsed("digits=8 segments=14 width=2");
  const DigitWiring wiring = DefaultDigitWiring(DigitKind::Fourteen);
  const WideFrameWriter writer(board, wiring, Polarity::CommonCathode, Mounting{});
  const auto alike = DetectWideBoard(*writer.Frame("AAAAAAAA", kLeft, font), "AAAAAAAA", fonts);
  ASSERT_FALSE(alike.ok());
  EXPECT_NE(alike.error().find("too many digits alike"), std::string::npos);
  EXPECT_FALSE(DetectWideBoard(Bytes{0x06, 0x04, 0, 0}, "1 ", fonts).ok());
  EXPECT_FALSE(DetectWideBoard(Bytes{0x06, 0x04, 0, 0}, "1.", fonts).ok());
  EXPECT_FALSE(DetectWideBoard(Bytes{0x06, 0x04}, "12", fonts).ok());
  // A byte lit beside the digits.
  const auto none = DetectWideBoard(Bytes{0x06, 0x04, 0x01}, "1", fonts, wiring);
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(none->fitCount, 0U);
}

}  // namespace
}  // namespace segcode
