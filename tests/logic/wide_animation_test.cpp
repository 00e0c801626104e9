// Marquees and made animations on boards of fourteen- and sixteen-segment digits: the frames
// against the backpack driver's font words, and the run writer against the frame writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/animation.h"
#include "board/board.h"
#include "board/scroller.h"
#include "board/wide_frame_writer.h"
#include "digit/mounting.h"

namespace segcode {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The alphanumeric backpack library's font words (A in bit 0 ... DP in bit 14), written low byte
// first; its 1 is b and c alone.
constexpr std::uint16_t kA = 0x00F7;
constexpr std::uint16_t kB = 0x128F;
constexpr std::uint16_t k1 = 0x0006;
constexpr std::uint16_t k2 = 0x00DB;
constexpr std::uint16_t kDp = 0x4000;
// A on sixteen segments in the default wiring, a1 in bit 0.
constexpr std::uint16_t kA16 = 0x03CF;

Board Parsed(std::string_view text) {
  const auto board = ParseBoard(text);
  EXPECT_TRUE(board.ok()) << text << ": " << (board ? "" : board.error());
  return board ? *board : *ParseBoard("digits=1 segments=14 width=2");
}

// The image of words in digit order, low byte first.
Bytes Words(std::initializer_list<std::uint16_t> words) {
  Bytes image;
  for (const std::uint16_t word : words) {
    image.push_back(static_cast<std::uint8_t>(word & 0xFFU));
    image.push_back(static_cast<std::uint8_t>(word >> 8U));
  }
  return image;
}

// The backpack's whole display RAM: the four digits' words, then the rows it leaves 0.
Bytes Ram(std::initializer_list<std::uint16_t> words) {
  Bytes image = Words(words);
  image.resize(16);
  return image;
}

WideFrameWriter Writer(const Board& board, Polarity polarity = Polarity::CommonCathode,
                       Mounting mounting = {}, PointMode point = PointMode::AsDrawn,
                       std::uint64_t leds = 0) {
  return WideFrameWriter(board, DefaultDigitWiring(board.Layout().segments), polarity, mounting,
                         point, leds);
}

// The font the board's digits are drawn in when none is given.
DigitFont BoardFont(const Board& board) {
  const std::string& name = board.Layout().font;
  return *DigitFont::Named(board.Layout().segments, name.empty() ? kOwnFontName : name);
}

// The marquee's frames, fed `piece` bytes at a time; each frame is checked against Write().
std::vector<Bytes> Scrolled(const WideFrameWriter& writer, std::string_view text, std::size_t piece,
                            std::string* error = nullptr) {
  const DigitFont font = BoardFont(writer.board());
  WideScroller scroller(writer, font, WidePoints::LightDp);
  std::vector<Bytes> frames;
  const auto keep = [&](const std::uint8_t* images, std::size_t count,
                        std::span<const DigitMask> cells) {
    EXPECT_EQ(cells.size(), count + writer.Digits() - 1);
    for (std::size_t j = 0; j < count; ++j) {
      const std::uint8_t* const image = images + j * writer.Bytes();
      frames.emplace_back(image, image + writer.Bytes());
      Bytes again(writer.Bytes());
      writer.Write(cells.subspan(j, writer.Digits()), again.data());
      EXPECT_EQ(frames.back(), again) << "frame " << frames.size();
    }
  };
  bool ok = true;
  for (std::size_t at = 0; at < text.size() && ok; at += piece) {
    ok = scroller.Feed(text.substr(at, piece), keep);
  }
  ok = ok && scroller.Finish(keep);
  if (error != nullptr) {
    *error = ok ? "" : scroller.error();
  } else {
    EXPECT_TRUE(ok) << scroller.error();
  }
  return frames;
}

struct MarqueeCase {
  const char* board;
  const char* text;
  std::vector<Bytes> frames;
  Polarity polarity = Polarity::CommonCathode;
  Mounting mounting = {};
};

class WideMarquee : public testing::TestWithParam<MarqueeCase> {};

TEST_P(WideMarquee, EntersFromTheRightADigitAFrame) {
  const MarqueeCase& row = GetParam();
  const WideFrameWriter writer = Writer(Parsed(row.board), row.polarity, row.mounting);
  // A point joins the digit before it however the text is split.
  for (std::size_t piece = 1; piece <= 4; ++piece) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(Scrolled(writer, row.text, piece), row.frames);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WideMarquee,
    testing::Values(
        MarqueeCase{"ht16k33-14x4",
                    "AB",
                    {Ram({0, 0, 0, kA}), Ram({0, 0, kA, kB}), Ram({0, kA, kB, 0}),
                     Ram({kA, kB, 0, 0}), Ram({kB, 0, 0, 0})}},
        // n + d - 1 frames: the point is in the 1's word, ":" a character of the font.
        MarqueeCase{"ht16k33-14x4",
                    "1.2",
                    {Ram({0, 0, 0, k1 | kDp}), Ram({0, 0, k1 | kDp, k2}), Ram({0, k1 | kDp, k2, 0}),
                     Ram({k1 | kDp, k2, 0, 0}), Ram({k2, 0, 0, 0})}},
        MarqueeCase{"digits=2 segments=14 width=2",
                    "A:",
                    {Words({0, kA}), Words({kA, 0x1200}), Words({0x1200, 0})}},
        // Common anode: the blank digits are all ones.
        MarqueeCase{"digits=2 segments=14 width=2",
                    "A",
                    {Words({0xFFFF, 0xFF08}), Words({0xFF08, 0xFFFF})},
                    Polarity::CommonAnode},
        // Upside down the reader's right is the first word, and A is turned.
        MarqueeCase{"ht16k33-14x4",
                    "A",
                    {Ram({0x00FE, 0, 0, 0}), Ram({0, 0x00FE, 0, 0}), Ram({0, 0, 0x00FE, 0}),
                     Ram({0, 0, 0, 0x00FE})},
                    Polarity::CommonCathode,
                    Mounting{true, false, false}},
        MarqueeCase{
            "digits=2 segments=16 width=2 order=1,0", "A", {Words({kA16, 0}), Words({0, kA16})}},
        // Bytes around the digits, an LED and a transposed board take the frame writer's way.
        MarqueeCase{"digits=2 segments=14 width=2 bytes=6 offsets=1,3 leds=0.0",
                    "A",
                    {{0, 0, 0, 0xF7, 0, 0}, {0, 0xF7, 0, 0, 0, 0}}},
        MarqueeCase{"digits=2 segments=14 width=2 "
                    "transposed=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15",
                    "1",
                    {{0, 0x02, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0, 0},
                     {0, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0}}}));

TEST(WideMarquee, LongTextStreamsAcrossPieces) {
  const WideFrameWriter writer = Writer(Parsed("ht16k33-14x4"));
  std::string text;
  for (int i = 0; i < 5000; ++i) {
    text += i % 3 == 0 ? "1." : "AB";
  }
  const auto whole = Scrolled(writer, text, text.size());
  EXPECT_EQ(whole.size(), 2 * 5000 - 1667 + 3U);
  EXPECT_EQ(Scrolled(writer, text, 4096), whole);
  EXPECT_EQ(Scrolled(writer, text, 7), whole);
  EXPECT_TRUE(Scrolled(writer, "", 1).empty());
}

TEST(WideMarquee, StopsAtTheCharacterItCannotShow) {
  const WideFrameWriter writer = Writer(Parsed("ht16k33-14x4"));
  std::string error;
  Scrolled(writer, "AB\u00E9", 1, &error);
  EXPECT_EQ(error, "U+00E9 (character 3) has no shape");
  Scrolled(writer, "AB\xC3", 2, &error);
  EXPECT_EQ(error, "byte 0xC3 (byte offset 2) is not UTF-8");

  const DigitFont font(DigitKind::Fourteen);
  WideScroller refusing(writer, font, WidePoints::Refuse);
  const auto none = [](const std::uint8_t*, std::size_t, std::span<const DigitMask>) {};
  EXPECT_FALSE(refusing.Feed("AB.", none));
  EXPECT_EQ(refusing.error(), "'.' (character 3) needs a dp");
}

// The run writer codes every set of segments as the frame writer does, in every mounting,
// polarity and point hold: random cells, each frame of the run written again on its own.
TEST(WideFrameWriter, WritesARunAsItWritesEachFrame) {
  std::mt19937 random(21);
  for (const char* description :
       {"ht16k33-14x4", "digits=3 segments=16 width=2 order=2,0,1",
        "digits=2 segments=14 width=2 bytes=5 offsets=0,3 leds=2.7",
        "digits=4 segments=14 width=2 bytes=12 constant=9:0x5A leds=10.3,11.0"}) {
    const Board board = Parsed(description);
    const DigitKind kind = board.Layout().segments;
    std::uniform_int_distribution<DigitMask> mask(0, (DigitMask{1} << SegmentCount(kind)) - 1);
    std::vector<DigitMask> cells(200);
    for (DigitMask& cell : cells) {
      cell = mask(random);
    }
    for (const Polarity polarity : {Polarity::CommonCathode, Polarity::CommonAnode}) {
      for (const Mounting mounting : {Mounting{}, Mounting{true, false, false},
                                      Mounting{false, true, false}, Mounting{true, true, false}}) {
        for (const PointMode point : {PointMode::AsDrawn, PointMode::On, PointMode::Off}) {
          SCOPED_TRACE(testing::Message()
                       << description << ", anode " << (polarity == Polarity::CommonAnode)
                       << ", turned " << mounting.rotated << ", mirrored " << mounting.mirrored
                       << ", point " << static_cast<int>(point));
          // The first LED held lit where the board has LEDs.
          const WideFrameWriter writer =
              Writer(board, polarity, mounting, point, board.Layout().leds.empty() ? 0 : 1);
          const std::size_t frames = cells.size() - board.Digits() + 1;
          Bytes run(frames * board.Bytes());
          writer.WriteRun(cells, frames, run.data());
          for (std::size_t f = 0; f < frames; ++f) {
            Bytes one(board.Bytes());
            writer.Write(std::span<const DigitMask>(cells).subspan(f, board.Digits()), one.data());
            ASSERT_EQ(Bytes(run.begin() + static_cast<std::ptrdiff_t>(f * board.Bytes()),
                            run.begin() + static_cast<std::ptrdiff_t>((f + 1) * board.Bytes())),
                      one)
                << "frame " << f;
          }
        }
      }
    }
  }
}

std::vector<Bytes> Frames(WideAnimation animation, std::size_t bytes) {
  std::vector<Bytes> frames;
  Bytes image(bytes);
  while (animation.Next(image.data())) {
    frames.push_back(image);
  }
  return frames;
}

// Words of one segment: bit i of the default wirings is segment i.
constexpr std::uint16_t Bit(unsigned segment) { return static_cast<std::uint16_t>(1U << segment); }

struct MadeCase {
  const char* board;
  AnimationKind kind;
  std::vector<Bytes> frames;
};

class WideAnimations : public testing::TestWithParam<MadeCase> {};

TEST_P(WideAnimations, RunRoundTheOuterSegments) {
  const MadeCase& row = GetParam();
  const Board board = Parsed(row.board);
  const WideFrameWriter writer = Writer(board);
  EXPECT_EQ(Frames(WideAnimation(writer, row.kind, 0), board.Bytes()), row.frames);
}

// Fourteen segments: a b c d e f are bits 0 to 5. Sixteen: a1 a2 b c d1 d2 e f are bits 0 to 7,
// and the split bars go round half by half: d2 before d1.
INSTANTIATE_TEST_SUITE_P(
    Boards, WideAnimations,
    testing::Values(
        MadeCase{"digits=2 segments=14 width=2",
                 AnimationKind::Spinner,
                 {Words({Bit(0), Bit(0)}), Words({Bit(1), Bit(1)}), Words({Bit(2), Bit(2)}),
                  Words({Bit(3), Bit(3)}), Words({Bit(4), Bit(4)}), Words({Bit(5), Bit(5)})}},
        MadeCase{"digits=1 segments=16 width=2",
                 AnimationKind::Spinner,
                 {Words({Bit(0)}), Words({Bit(1)}), Words({Bit(2)}), Words({Bit(3)}),
                  Words({Bit(5)}), Words({Bit(4)}), Words({Bit(6)}), Words({Bit(7)})}},
        // Along the top, down the right, back along the bottom, up the left.
        MadeCase{"digits=2 segments=14 width=2",
                 AnimationKind::Chase,
                 {Words({Bit(0), 0}), Words({0, Bit(0)}), Words({0, Bit(1)}), Words({0, Bit(2)}),
                  Words({0, Bit(3)}), Words({Bit(3), 0}), Words({Bit(4), 0}), Words({Bit(5), 0})}},
        MadeCase{
            "digits=2 segments=16 width=2",
            AnimationKind::Chase,
            {Words({Bit(0), 0}), Words({Bit(1), 0}), Words({0, Bit(0)}), Words({0, Bit(1)}),
             Words({0, Bit(2)}), Words({0, Bit(3)}), Words({0, Bit(5)}), Words({0, Bit(4)}),
             Words({Bit(5), 0}), Words({Bit(4), 0}), Words({Bit(6), 0}), Words({Bit(7), 0})}}));

TEST(WideAnimations, BlinkAlternatesTheTextAndDarkForAnyNumberOfFrames) {
  const WideFrameWriter writer = Writer(Parsed("ht16k33-14x4"), Polarity::CommonAnode);
  const auto cells = WideBoardCells("AB", DigitFont(DigitKind::Fourteen));
  ASSERT_TRUE(cells.ok());
  const auto placed = writer.Place(*cells, Align::Right);
  ASSERT_TRUE(placed.ok());
  WideAnimation blink(writer, AnimationKind::Blink, 100'001, *placed);
  Bytes image(16);
  std::uint64_t frames = 0;
  std::uint64_t lit = 0;
  while (blink.Next(image.data())) {
    const Bytes dark{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes text{0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0xFF, 0x70, 0xED, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(image, frames % 2 == 0 ? text : dark) << "frame " << frames;
    lit += frames % 2 == 0 ? 1 : 0;
    ++frames;
  }
  EXPECT_EQ(frames, 100'001U);
  EXPECT_EQ(lit, 50'001U);
}

}  // namespace
}  // namespace segcode
