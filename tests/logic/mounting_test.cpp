// Displays mounted upside down or seen in a mirror, codes moved between boards, and the kernel's
// character map, against shapes and bytes written out here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "digit/conversion.h"
#include "digit/decoding.h"
#include "digit/mounting.h"
#include "digit/wiring.h"
#include "font/font.h"
#include "font/kernel_map.h"
#include "lit.h"

namespace segcode {
namespace {

constexpr Mounting kRotated{true, false, false};
constexpr Mounting kMirrored{false, true, false};
constexpr Mounting kUpsideDown{true, true, false};

struct Turn {
  const char* what;
  Mounting mounting;
  const char* seen;  // the segments the reader wants to see
  const char* lit;   // the segments to light on the mounted display
};

class MountedShapes : public testing::TestWithParam<Turn> {};

TEST_P(MountedShapes, LightTheSegmentsThatShowTheShape) {
  const Turn& row = GetParam();
  EXPECT_EQ(Mounted(MaskOf(Lit(row.seen)), row.mounting), MaskOf(Lit(row.lit)));
  // The reader of the lit segments sees the shape again.
  EXPECT_EQ(Mounted(MaskOf(Lit(row.lit)), row.mounting), MaskOf(Lit(row.seen)));
}

INSTANTIATE_TEST_SUITE_P(
    Mounting, MountedShapes,
    testing::Values(
        // Turned: 0, 2, 5 and 8 are themselves, 6 and 9 swap, 1 moves to the left side.
        Turn{"rotated 0", kRotated, "a b c d e f", "a b c d e f"},
        Turn{"rotated 2", kRotated, "a b d e g", "a b d e g"},
        Turn{"rotated 5", kRotated, "a c d f g", "a c d f g"},
        Turn{"rotated 6", kRotated, "a c d e f g", "a b c d f g"},
        Turn{"rotated 9", kRotated, "a b c d f g", "a c d e f g"},
        Turn{"rotated 1", kRotated, "b c", "e f"}, Turn{"rotated 7", kRotated, "a b c", "d e f"},
        Turn{"rotated 3", kRotated, "a b c d g", "a d e f g"},
        Turn{"rotated dp", kRotated, "dp", "dp"},
        // Mirrored: 2 and 5 swap, 3 turns into E, 0 and 8 stay.
        Turn{"mirrored 2", kMirrored, "a b d e g", "a c d f g"},
        Turn{"mirrored 3", kMirrored, "a b c d g", "a d e f g"},
        Turn{"mirrored 0", kMirrored, "a b c d e f", "a b c d e f"},
        Turn{"mirrored 1", kMirrored, "b c", "e f"},
        Turn{"mirrored 4", kMirrored, "b c f g", "b e f g"},
        Turn{"mirrored dp", kMirrored, "dp", "dp"},
        // Both: top and bottom swapped, 3 stays, 7 opens downwards, u moves to the top.
        Turn{"upside-down 3", kUpsideDown, "a b c d g", "a b c d g"},
        Turn{"upside-down 7", kUpsideDown, "a b c", "b c d"},
        Turn{"upside-down u", kUpsideDown, "c d e", "a b f"},
        Turn{"upside-down E", kUpsideDown, "a d e f g", "a d e f g"},
        Turn{"upside-down 4", kUpsideDown, "b c f g", "b c e g"},
        Turn{"upside-down dp", kUpsideDown, "dp", "dp"},
        Turn{"reversed 4", Mounting{false, false, true}, "b c f g", "b c f g"}),
    [](const testing::TestParamInfo<Turn>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        c = (c == ' ' || c == '-') ? '_' : c;
      }
      return name;
    });

TEST(Mounting, TurningTwiceOrMirroringTwiceGivesTheShapeBack) {
  for (unsigned mask = 0; mask < 256; ++mask) {
    const auto shape = static_cast<SegmentMask>(mask);
    EXPECT_EQ(Mounted(Mounted(shape, kRotated), kRotated), shape);
    EXPECT_EQ(Mounted(Mounted(shape, kMirrored), kMirrored), shape);
    EXPECT_EQ(Mounted(Mounted(shape, kRotated), kMirrored), Mounted(shape, kUpsideDown));
  }
}

TEST(Mounting, DigitOrder) {
  struct Row {
    Mounting mounting;
    bool reversed;
  };
  for (const Row& row : {Row{{false, false, false}, false}, Row{{true, false, false}, true},
                         Row{{false, true, false}, true}, Row{{true, true, false}, false},
                         Row{{false, false, true}, true}, Row{{true, false, true}, false},
                         Row{{false, true, true}, false}, Row{{true, true, true}, true}}) {
    EXPECT_EQ(ReversesDigits(row.mounting), row.reversed)
        << row.mounting.rotated << row.mounting.mirrored << row.mounting.reversed;
  }
}

// What a code on a turned display reads as: the code of a turned 6 reads as 6, its point stays.
TEST(Mounting, DecodingReadsWhatTheReaderSees) {
  const Font font;
  const Wiring& wiring = DefaultWiring();
  const Decoded six = Decode(0x6F | 0x80, wiring, Polarity::CommonCathode, font, kRotated);
  EXPECT_EQ(six.lit, MaskOf(Lit("a c d e f g dp")));
  EXPECT_EQ(six.characters, std::vector<char32_t>{U'6'});
  EXPECT_EQ(Decode(0x06, wiring, Polarity::CommonCathode, font, kMirrored).characters,
            std::vector<char32_t>{U'I'});
  // Every character encoded for a mounted display decodes back to itself there.
  for (const Mounting& mounting : {kRotated, kMirrored, kUpsideDown}) {
    for (const Glyph& glyph : font.Glyphs()) {
      const std::uint8_t code =
          WithPolarity(wiring.Encode(Mounted(glyph.shape, mounting)), Polarity::CommonAnode);
      const Decoded decoded = Decode(code, wiring, Polarity::CommonAnode, font, mounting);
      EXPECT_EQ(decoded.lit, glyph.shape);
    }
  }
}

struct Move {
  std::uint8_t code;
  const char* from;
  Polarity fromPolarity;
  const char* to;
  Polarity toPolarity;
  std::uint8_t expected;
};

class Conversion : public testing::TestWithParam<Move> {};

TEST_P(Conversion, LightsTheSameSegments) {
  const Move& row = GetParam();
  const Wiring from = *ParseWiring(row.from);
  const Wiring to = *ParseWiring(row.to);
  EXPECT_EQ(Convert(row.code, from, row.fromPolarity, to, row.toPolarity), row.expected);
  EXPECT_EQ(Convert(row.expected, to, row.toPolarity, from, row.fromPolarity), row.code);
}

constexpr Polarity kCathode = Polarity::CommonCathode;
constexpr Polarity kAnode = Polarity::CommonAnode;

INSTANTIATE_TEST_SUITE_P(Conversion, Conversion,
                         testing::Values(
                             // "0" from a MAX7219 to a TM1637 board, cathode and anode.
                             Move{0x7E, "max7219", kCathode, "dp-a", kCathode, 0x3F},
                             Move{0x7E, "max7219", kCathode, "dp-a", kAnode, 0xC0},
                             Move{0x7E, "max7219", kCathode, "a-dp", kCathode, 0xFC},
                             // dp alone moves to wherever the other board has it.
                             Move{0x80, "max7219", kCathode, "a-dp", kCathode, 0x01},
                             // Codes that are no character move as well: a, dp and g lit.
                             Move{0xC1, "dp-a", kCathode, "max7219", kCathode, 0xC1},
                             Move{0xC1, "dp-a", kCathode, "a-dp", kAnode, 0x7C},
                             Move{0x00, "dp-a", kCathode, "g,f,e,d,c,b,a,dp", kAnode, 0xFF},
                             Move{0x12, "dp-a", kAnode, "dp-a", kAnode, 0x12}));

TEST(Conversion, ThereAndBackIsTheIdentityForEveryCode) {
  for (const WiringPreset& from : WiringPresets()) {
    for (const WiringPreset& to : WiringPresets()) {
      for (const Polarity fromPolarity : {kCathode, kAnode}) {
        for (const Polarity toPolarity : {kCathode, kAnode}) {
          for (unsigned code = 0; code < 256; ++code) {
            const auto c = static_cast<std::uint8_t>(code);
            const std::uint8_t there = Convert(c, from.wiring, fromPolarity, to.wiring, toPolarity);
            ASSERT_EQ(Convert(there, to.wiring, toPolarity, from.wiring, fromPolarity), c)
                << from.name << " " << to.name;
          }
        }
      }
    }
  }
}

TEST(KernelMap, ByteIIsTheShapeOfAsciiIWithGInBitSix) {
  const auto map = KernelSegmentMap(Font());
  ASSERT_EQ(map.size(), 128U);
  struct Row {
    char c;
    std::uint8_t byte;
  };
  for (const Row& row :
       {Row{'0', 0x3F}, Row{'7', 0x07}, Row{'8', 0x7F}, Row{'A', 0x77}, Row{'a', 0x77},
        Row{'C', 0x39}, Row{'c', 0x58}, Row{'h', 0x74}, Row{'-', 0x40}, Row{'_', 0x08},
        Row{'=', 0x48}, Row{']', 0x0F}, Row{'K', 0x00}, Row{'.', 0x00}, Row{' ', 0x00},
        Row{'\0', 0x00}, Row{'\x7F', 0x00}}) {
    EXPECT_EQ(map[static_cast<unsigned char>(row.c)], row.byte) << row.c;
  }
  for (const std::uint8_t byte : map) {
    EXPECT_EQ(byte & 0x80U, 0U);
  }
  const auto variants = KernelSegmentMap(Font({true, true}));
  EXPECT_EQ(variants['6'], 0x7C);
  EXPECT_EQ(variants['9'], 0x67);
  EXPECT_EQ(variants['7'], 0x27);
  EXPECT_EQ(KernelSegmentMap(Font(), kRotated)['7'], 0x38);
}

}  // namespace
}  // namespace segcode
