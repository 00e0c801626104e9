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
        // The common-anode TM1638 board with 16 keys: in the TM1638's RAM map each grid's byte
        // (00H, 02H ... 0EH) holds SEG1 to SEG8 as bits 0 to 7, and this board's grids are the
        // segments a to dp while its digits' anodes are SEG8 down to SEG1 from the left. So the
        // leftmost digit is bit 7 of every segment's byte, the rightmost bit 0, and the odd
        // addresses (SEG9, SEG10) stay 0.
        FrameCase{"tm1638-anode",
                  "8",
                  kLeft,
                  {0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0, 0}},
        FrameCase{"tm1638-anode", "1.", kRight, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        // a is lit by 2 3 5 6 7 8 (bits 6 5 3 2 1 0), b by 1 2 3 4 7 8, c by all but 2, d by
        // 2 3 5 6 8, e by 2 6 8, f by 4 5 6 8, g by 2 3 4 5 6 8.
        FrameCase{"tm1638-anode",
                  "12345678",
                  kLeft,
                  {0x6F, 0, 0xF3, 0, 0xBF, 0, 0x6D, 0, 0x45, 0, 0x1D, 0, 0x7D, 0, 0, 0}},
        FrameCase{"tm1638-anode",
                  "88888888",
                  kLeft,
                  {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0}},
        // The same grids with the digits wired from SEG1 at the left: every byte bit-reversed.
        FrameCase{"tm1638-anode-seg", "8", kLeft, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0}},
        FrameCase{"tm1638-anode-seg",
                  "12345678",
                  kLeft,
                  {0xF6, 0, 0xCF, 0, 0xFD, 0, 0xB6, 0, 0xA2, 0, 0xB8, 0, 0xBE, 0, 0, 0}},
        // A 74HC595 module: a segment byte, then the byte that selects its digit, for each digit.
        FrameCase{"digits=4 offsets=0,2,4,6 constant=1:0x01,3:0x02,5:0x04,7:0x08",
                  "12",
                  kLeft,
                  {0xF9, 0x01, 0xA4, 0x02, 0xFF, 0x04, 0xFF, 0x08},
                  Polarity::CommonAnode},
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
  // A file that names a preset ends with a line end, and may be written in capitals.
  const std::string clock = Parsed("tm1637-4").Description();
  for (const char* text : {"tm1637-4\n", "TM1637-4", "# the clock\r\nTm1637-4  # 4 digits\n"}) {
    EXPECT_EQ(Parsed(text).Description(), clock) << text;
  }
  EXPECT_EQ(Parsed("digits=2 constant=2:0xf1,3:9 font=LINUX").Description(),
            "digits=2 bytes=4 offsets=0,1 constant=2:0xF1,3:0x09 font=linux");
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
        DescriptionError{"TM1639\n",
                         "'TM1639' is neither a preset (tm1637-4, tm1637-6, ht16k33-4, "
                         "ht16k33-14x4, max7219-8, tm1638, tm1638-anode, tm1638-anode-seg) nor a "
                         "description such as digits=4"},
        DescriptionError{"digits=4 size=3",
                         "'size' is not a board word (digits, order, offsets, "
                         "width, bytes, segments, transposed, colon, colon-after, "
                         "leds, constant, wiring, font)"},
        DescriptionError{"digits=4 colon=dp2 digits=6",
                         "'digits=6': digits is given twice, first as 'digits=4'"},
        DescriptionError{"digits=2 leds=2.0 leds=3.0",
                         "'leds=3.0': leds is given twice, first as 'leds=2.0'"},
        // A board's memory is at most 4096 bytes, however its size is reached.
        DescriptionError{"digits=1 offsets=4096",
                         "the board uses 4097 bytes, and a board has at most 4096 bytes"},
        DescriptionError{"digits=1 colon=4096.0 colon-after=1",
                         "the board uses 4097 bytes, and a board has at most 4096 bytes"},
        DescriptionError{"digits=1 bytes=4097",
                         "the board has 4097 bytes, and a board has at most 4096 bytes"},
        DescriptionError{"digits=2 bytes=1", "the board uses 2 bytes but has 1"},
        DescriptionError{"digits=2 constant=1:0x10",
                         "byte 1.0 is used twice, the second time by the constant byte 1"},
        DescriptionError{
            "digits=2 constant=2:0x100",
            "'constant=2:0x100': BYTE:VALUE separated by commas is expected, the value "
            "0 to 255 or 0x00 to 0xFF"},
        DescriptionError{"digits=2 constant=2",
                         "'constant=2': BYTE:VALUE separated by commas is expected, the value 0 to "
                         "255 or 0x00 to 0xFF"},
        DescriptionError{"digits=4 font=adafruit",
                         "'adafruit' is not a font of 7 segments (segcode, linux, linux-lc)"},
        DescriptionError{"digits=4 segments=16 width=2 font=linux",
                         "'linux' is not a font of 16 segments (segcode)"},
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

// The font a board's digits are drawn in when none is given: its own, or the kind's.
DigitFont BoardFont(const Board& board) {
  const std::string& name = board.Layout().font;
  return *DigitFont::Named(board.Layout().segments, name.empty() ? kOwnFontName : name);
}

TEST_P(WideBoardFrames, AreTheWordsTheDriverWrites) {
  const WideFrameCase& row = GetParam();
  const Board board = Parsed(row.board);
  const DigitKind kind = board.Layout().segments;
  const WideFrameWriter writer(board, DefaultDigitWiring(kind), row.polarity, row.mounting);
  const auto image = writer.Frame(row.text, row.align, BoardFont(board));
  ASSERT_TRUE(image.ok()) << image.error();
  EXPECT_EQ(*image, row.image);
}

// The alphanumeric backpack's library draws A 0x00F7, B 0x128F, C 0x0039, D 0x120F, 1 0x0006
// (b and c alone), 2 0x00DB, 7 0x0007 and DP 0x4000 from its font table, and writes the whole
// display RAM, 16 bytes: each digit's word low byte first at bytes 2i and 2i+1, then the four
// rows it leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Presets, WideBoardFrames,
    testing::Values(
        WideFrameCase{"ht16k33-14x4",
                      "ABCD",
                      kLeft,
                      {0xF7, 0x00, 0x8F, 0x12, 0x39, 0x00, 0x0F, 0x12, 0, 0, 0, 0, 0, 0, 0, 0}},
        WideFrameCase{"ht16k33-14x4",
                      "712.",
                      kRight,
                      {0, 0, 0x07, 0x00, 0x06, 0x00, 0xDB, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Common anode: all 16 bits of a digit's word flip, as encode --anode writes them.
        WideFrameCase{"ht16k33-14x4",
                      "A",
                      kLeft,
                      {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
                      Polarity::CommonAnode},
        // Upside down: the text starts at the last word, each shape turned (A loses a for d).
        WideFrameCase{"ht16k33-14x4",
                      "AB",
                      kLeft,
                      {0, 0, 0, 0, 0x79, 0x12, 0xFE, 0x00, 0, 0, 0, 0, 0, 0, 0, 0},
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

// LEDs held lit and constant bytes are in every frame: of a marquee, a made animation and a
// frame, on either polarity and kind of digit, and whatever the writer's shortcuts for runs.
TEST(Animations, HoldTheLedsAndTheConstantBytesInEveryFrame) {
  const Font font;
  for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
    SCOPED_TRACE(polarity == Polarity::CommonAnode ? "anode" : "cathode");
    const bool anode = polarity == Polarity::CommonAnode;
    // An LED's byte has no other bit: lit is 1 on common cathode, 0 on common anode.
    const std::uint8_t lit = anode ? 0x00 : 0x01;
    const FrameWriter tm1638(Parsed("tm1638"), DefaultWiring(), polarity, Mounting{},
                             PointMode::AsDrawn, 0b10000001);
    for (const Bytes& frame : Scrolled(tm1638, "12345678", 3)) {
      EXPECT_EQ(frame[1], lit);
      EXPECT_EQ(frame[3], anode ? 0x01 : 0x00);
      EXPECT_EQ(frame[15], lit);
    }
    const auto spinner = Frames(Animation(tm1638, AnimationKind::Spinner, 0), 16);
    for (const Bytes& frame : spinner) {
      EXPECT_EQ(frame[1], lit);
      EXPECT_EQ(frame[15], lit);
    }
    // A 74HC595 module's select bytes stay as given whatever the polarity.
    const FrameWriter module(Parsed("digits=2 offsets=0,2 constant=1:0x01,3:0x02"), DefaultWiring(),
                             polarity, Mounting{});
    for (const Bytes& frame : Scrolled(module, "1234", 1)) {
      EXPECT_EQ(frame[1], 0x01);
      EXPECT_EQ(frame[3], 0x02);
    }
    const Board wide = Parsed("digits=4 segments=14 width=2 bytes=12 constant=9:0xA5 leds=10.3");
    const WideFrameWriter writer(wide, DefaultDigitWiring(DigitKind::Fourteen), polarity,
                                 Mounting{}, PointMode::AsDrawn, 1);
    WideScroller scroller(writer, DigitFont(DigitKind::Fourteen), WidePoints::LightDp);
    std::size_t frames = 0;
    const auto check = [&](const std::uint8_t* images, std::size_t count,
                           std::span<const DigitMask>) {
      for (std::size_t j = 0; j < count; ++j, ++frames) {
        const std::uint8_t* const image = images + j * writer.Bytes();
        EXPECT_EQ(image[8], 0);
        EXPECT_EQ(image[9], 0xA5);
        EXPECT_EQ(image[10], anode ? 0x00 : 0x08);
      }
    };
    EXPECT_TRUE(scroller.Feed("AB", check));
    EXPECT_TRUE(scroller.Finish(check));
    EXPECT_EQ(frames, 5U);
  }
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
      ASSERT_EQ(fits->fits.size(), 1U);
      const BoardFit& fit = fits->fits.front();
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
  ASSERT_GT(fits->fits.size(), 1U);
  for (const BoardFit& fit : fits->fits) {
    EXPECT_EQ(fit.offsets, (std::vector<std::size_t>{2, 1, 0, 5, 4, 3}));
  }
  const auto none = DetectBoard(Bytes{0x06, 0x06}, "12");
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->fits.empty());
  EXPECT_FALSE(DetectBoard(Bytes{0x06}, "1.").ok());
  EXPECT_FALSE(DetectBoard(Bytes{0x06, 0x5B}, "12:").ok());
  EXPECT_FALSE(DetectBoard(Bytes{0x06}, "12").ok());
}

// Boards turned upside down or seen in a mirror, as drivers' flip options write them: each is
// the plain board with its segments' bits exchanged, and the answer is the mounting with the
// board's own wiring, which writes the same image for any text.
struct MountedCase {
  const char* board;
  Mounting mounting;
  const char* text;
  // Another text the board can show, written the same by the board found.
  const char* other;
  std::optional<Wiring> known = std::nullopt;
};

class DetectMountedBoards : public testing::TestWithParam<MountedCase> {};

TEST_P(DetectMountedBoards, NameTheMountingWithTheBoardsOwnWiring) {
  const MountedCase& row = GetParam();
  const Font font;
  const Board board = Parsed(row.board);
  const FrameWriter writer(board, SevenWiring(board), Polarity::CommonCathode, row.mounting);
  const auto image = writer.Frame(row.text, kLeft, font);
  ASSERT_TRUE(image.ok()) << image.error();
  const auto found = DetectBoard(*image, row.text, row.known);
  ASSERT_TRUE(found.ok()) << found.error();
  ASSERT_EQ(found->fits.size(), 1U) << found->fits.back().board.Description();
  const BoardFit& fit = found->fits.front();
  EXPECT_EQ(fit.mounting, row.mounting);
  EXPECT_EQ(fit.wiring, SevenWiring(board));
  EXPECT_EQ(fit.offsets, board.Layout().offsets);
  EXPECT_EQ(fit.colonDigit, board.Layout().colonDigit);
  EXPECT_EQ(fit.colonBit, board.Layout().colonBit);
  const FrameWriter again(fit.board, fit.wiring, fit.polarity, fit.mounting);
  EXPECT_EQ(*again.Frame(row.text, kLeft, font), *image);
  EXPECT_EQ(*again.Frame(row.other, kLeft, font), *writer.Frame(row.other, kLeft, font));
}

const Mounting kTurned{true, false, false};
const Mounting kMirrored{false, true, false};
const Mounting kUpsideDownMirror{true, true, false};

INSTANTIATE_TEST_SUITE_P(
    Boards, DetectMountedBoards,
    testing::Values(
        // A clock upside down: the digits turn and swap ends, and the colon, still between the
        // second and third digit as the reader counts, is the dp of the one after it.
        MountedCase{"tm1637-4", kTurned, "04:57", "1.2.3.4."},
        MountedCase{"tm1637-4", kTurned, "12:34", "8.8.:8.8.", ParseWiring("dp-a").value()},
        MountedCase{"tm1637-4", kMirrored, "12:34", "5.6:7.8", ParseWiring("dp-a").value()},
        MountedCase{"max7219-8", kMirrored, "04572318", "8.8.8.8.8.8.8.8."},
        MountedCase{"ht16k33-4", kUpsideDownMirror, "04:57", "1.2:3.4."},
        // Plain boards stay plain.
        MountedCase{"tm1637-6", Mounting{}, "045723", "8.8.8.8.8.8."},
        MountedCase{"tm1637-4", Mounting{}, "04:57", "1.2.:3.4."}));

// The text is drawn in the font and with the digit variants of the board's driver; the fit names
// the one of those given that draws the image.
TEST(DetectBoard, NamesTheFontThatDrawsTheImage) {
  const std::vector<Font> fonts{Font{}, Font(ShapeVariants{false, true}),
                                Font(ShapeVariants{true, false}),
                                Font(ShapeVariants{}, Typeface::Linux)};
  struct Row {
    std::size_t font;
    const char* text;
  };
  const Board board = Parsed("tm1637-6");
  for (const Row& row : {Row{1, "791234"}, Row{2, "069123"}, Row{3, "HEMPVW"}, Row{0, "045723"}}) {
    SCOPED_TRACE(row.text);
    const FrameWriter writer = Writer(board);
    const auto image = writer.Frame(row.text, kLeft, fonts[row.font]);
    ASSERT_TRUE(image.ok()) << image.error();
    const auto found = DetectBoard(*image, row.text, ParseWiring("dp-a").value(), fonts);
    ASSERT_TRUE(found.ok()) << found.error();
    ASSERT_EQ(found->fits.size(), 1U);
    EXPECT_EQ(found->fits.front().font, row.font);
    EXPECT_EQ(found->fits.front().offsets, board.Layout().offsets);
  }
  // A font that has no shape for a character of the text is left out; none that has one, and the
  // text cannot be told.
  EXPECT_FALSE(DetectBoard(Bytes{0x76, 0x06}, "KI").ok());
  const auto linux = DetectBoard(Bytes{0x76, 0x06}, "KI", std::nullopt, fonts);
  ASSERT_TRUE(linux.ok()) << linux.error();
  for (const BoardFit& fit : linux->fits) {
    EXPECT_EQ(fit.font, 3U);
  }
}

// With the wiring known, each character of a text of different characters has one code, so the
// digits' bytes are decided however many there are, in any order in a larger memory.
TEST(DetectBoard, KnownWiringAndDifferentCharactersDecideAnyNumberOfDigits) {
  const Font font;
  const Wiring dpA = ParseWiring("dp-a").value();
  for (const char* description :
       {"digits=16",
        "digits=26 bytes=40 offsets=39,3,17,8,30,1,22,12,35,5,26,14,0,19,33,9,28,"
        "2,24,37,11,6,31,15,20,27"}) {
    SCOPED_TRACE(description);
    const Board board = Parsed(description);
    const std::string text = std::string("0123456789AbCdEFHJLnoPrtuy").substr(0, board.Digits());
    const auto image = Writer(board).Frame(text, kLeft, font);
    ASSERT_TRUE(image.ok());
    const auto found = DetectBoard(*image, text, dpA);
    ASSERT_TRUE(found.ok()) << found.error();
    ASSERT_EQ(found->fits.size(), 1U);
    EXPECT_TRUE(found->complete);
    EXPECT_EQ(found->fits.front().offsets, board.Layout().offsets);
  }
}

// The search is bounded: digits alike that no layout fits, which would take their every order,
// are answered as digits alike at once.
TEST(DetectBoard, StopsDigitsAlikeThatNoLayoutFits) {
  const auto alike = DetectBoard(Bytes(16, 0x7F), "8888888888888881");
  ASSERT_FALSE(alike.ok());
  EXPECT_NE(alike.error().find("too many digits alike"), std::string::npos);
  const DigitFont font(DigitKind::Fourteen);
  const std::vector<DigitFont> fonts{font};
  const Board board = Parsed("digits=16 segments=14 width=2");
  const auto image = WideFrameWriter(board, DefaultDigitWiring(DigitKind::Fourteen),
                                     Polarity::CommonCathode, Mounting{})
                         .Frame("AAAAAAAAAAAAAAAA", kLeft, font);
  const auto wide = DetectWideBoard(*image, "AAAAAAAAAAAAAAAR", fonts);
  ASSERT_FALSE(wide.ok());
  EXPECT_NE(wide.error().find("too many digits alike"), std::string::npos);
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
  ASSERT_EQ(fits->fits.size(), 1U)
      << (fits->fits.empty() ? "" : fits->fits.back().board.Description());
  const BoardFit& fit = fits->fits.front();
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
        // The common-anode TM1638 board: segment s in grid s (byte 2s), the leftmost digit in
        // bit 7; the dp's byte, which the text leaves dark, continues the segments' spacing.
        TransposedCase{"tm1638-anode", "12345678"},
        TransposedCase{"tm1638-anode", "12345678", Polarity::CommonAnode},
        TransposedCase{"tm1638-anode-seg", "12345678"},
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
                       "digits=8 bytes=16 transposed=14,12,10,8,6,4,2,0 offsets=7,6,5,4,3,2,1,0 "
                       "wiring=a-dp"}));

TEST(DetectTransposed, NamesEveryLayoutWhenTheTextCannotDecide) {
  const Font font;
  // 1, 2 and 3 light a, d and g for the same digits, and never f: the bits of the digits are
  // known, the bytes of those segments are not.
  const Board board = Parsed("digits=3 bytes=8 transposed=0,1,2,3,4,5,6,7");
  const auto image = Writer(board).Frame("123", kLeft, font);
  const auto some = DetectBoard(*image, "123");
  ASSERT_TRUE(some.ok());
  ASSERT_GT(some->fits.size(), 1U);
  for (const BoardFit& fit : some->fits) {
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
  EXPECT_TRUE(none->fits.empty());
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
  // The font is answered on its own, not as the board's.
  BoardLayout layout = board.Layout();
  layout.font.clear();
  EXPECT_EQ(fit.board.Description(), Board::Make(layout)->Description());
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

// Wide boards turned or seen in a mirror, drawn in the board's own font: the fit names the
// mounting, the wiring known and the font of those of the kind that draws the image.
TEST(DetectWideBoards, NameTheMountingAndTheFont) {
  struct Row {
    const char* board;
    Mounting mounting;
    const char* text;
    std::string_view font;
  };
  for (const Row& row : {Row{"ht16k33-14x4", Mounting{}, "71A2", kAdafruitFontName},
                         Row{"ht16k33-14x4", kMirrored, "1234", kAdafruitFontName},
                         Row{"ht16k33-14x4", kTurned, "AB:Z", kOwnFontName},
                         Row{"digits=4 segments=16 width=2 bytes=12 order=5,3,1,0",
                             kUpsideDownMirror, "S16x", kOwnFontName}}) {
    SCOPED_TRACE(row.text);
    const Board board = Parsed(row.board);
    const DigitKind kind = board.Layout().segments;
    const DigitWiring wiring = DefaultDigitWiring(kind);
    const DigitFont drawn = BoardFont(board);
    const auto image = WideFrameWriter(board, wiring, Polarity::CommonCathode, row.mounting)
                           .Frame(row.text, kLeft, drawn);
    ASSERT_TRUE(image.ok()) << image.error();
    std::vector<DigitFont> fonts;
    for (const TypefaceName& font : Typefaces(kind)) {
      fonts.push_back(*DigitFont::Named(kind, font.name));
    }
    const auto found = DetectWideBoard(*image, row.text, fonts, wiring);
    ASSERT_TRUE(found.ok()) << found.error();
    ASSERT_EQ(found->fitCount, 1U);
    const WideBoardFit& fit = found->fits.front();
    EXPECT_EQ(fit.mounting, row.mounting);
    EXPECT_EQ(fit.font, row.font);
    EXPECT_EQ(fit.offsets, board.Layout().offsets);
  }
}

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
