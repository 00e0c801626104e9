// Fourteen- and sixteen-segment digits: names, wirings, mounting, fonts against their committed
// pictures, the kernel's map_seg14, and the text drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "codes/code_text.h"
#include "digit/digit_kind.h"
#include "digit/digit_wiring.h"
#include "digit/mounting.h"
#include "digit/segment_art.h"
#include "fixtures.h"
#include "font/digit_font.h"
#include "font/seg14_map.h"
#include "text/vector_run.h"
#include "text/wide_text_encoder.h"

namespace segcode {
namespace {

constexpr DigitKind k14 = DigitKind::Fourteen;
constexpr DigitKind k16 = DigitKind::Sixteen;

// A mask from space-separated kernel names, so a case reads like the digit.
DigitMask Lit(DigitKind kind, std::string_view names) {
  // Names are looked up unchecked, so each must exist for the kind given. An empty string yields
  // an empty mask.
  DigitMask mask = 0;
  std::istringstream words{std::string(names)};
  std::string name;
  while (words >> name) {
    mask |= DigitMask{1} << *SegmentIndexNamed(kind, name);
  }
  return mask;
}

TEST(WideSegments, NamesInBothSchemes) {
  // The backpack library's H J K L M N are the kernel's h i j k l m.
  EXPECT_EQ(SegmentIndexNamed(k14, "J", SegmentNames::Adafruit), SegmentIndexNamed(k14, "i"));
  // The same letter can mean different segments in the two schemes, so a name is only meaningful
  // together with its scheme. The failing lookups below show the gaps: i is no Adafruit name, n no
  // kernel name, and a1 belongs to sixteen segments only.
  EXPECT_EQ(SegmentIndexNamed(k14, "n", SegmentNames::Adafruit), SegmentIndexNamed(k14, "m"));
  EXPECT_EQ(SegmentIndexNamed(k16, "N", SegmentNames::Adafruit), SegmentIndexNamed(k16, "m"));
  EXPECT_FALSE(SegmentIndexNamed(k14, "i", SegmentNames::Adafruit));
  EXPECT_FALSE(SegmentIndexNamed(k14, "n"));
  EXPECT_FALSE(SegmentIndexNamed(k14, "a1"));
  for (const DigitKind kind : {DigitKind::Seven, k14, k16}) {
    for (const SegmentNames names : {SegmentNames::Kernel, SegmentNames::Adafruit}) {
      for (std::size_t i = 0; i < SegmentCount(kind); ++i) {
        // Naming an index and looking the name up again must return the same index, for each kind
        // in both schemes. This catches a name that is missing or used twice in a table.
        EXPECT_EQ(SegmentIndexNamed(kind, SegmentName(kind, i, names), names), i);
      }
    }
  }
  EXPECT_EQ(SegmentList(k16, Lit(k16, "a1 d2 g1 dp")), "a1 d2 g1 dp");
}

// Pins the presets to literal codes, so that a change in segment order or bit assignment fails
// here and not only in a round trip, which would hide an error made the same way in both
// directions.
TEST(DigitWiring, PresetsAndTheirCodes) {
  const DigitWiring ht16k33 = *ParseDigitWiring(k14, "HT16K33");
  const DigitWiring linux = *ParseDigitWiring(k14, "linux");
  // The width counts unused bits too: fourteen segments and dp take 15 bits, and the unused bit 15
  // makes it 16.
  EXPECT_EQ(ht16k33.width(), 16U);
  EXPECT_EQ(ht16k33.BitOf(DpIndex(k14)), 14U);
  EXPECT_FALSE(linux.HasDp());
  // Without dp the two presets compare equal, which is why a table that never lights the point
  // cannot tell them apart.
  EXPECT_EQ(ht16k33.WithoutDp(), linux);
  EXPECT_EQ(DefaultDigitWiring(k14), ht16k33);
  EXPECT_EQ(DefaultDigitWiring(k16).Name(), "m-a1");
  // "A" on a backpack: a b c e f g1 g2.
  EXPECT_EQ(ht16k33.Encode(Lit(k14, "a b c e f g1 g2")), 0x00F7U);
  // dp sits on bit 14, hence 0x4000. The linux preset has no bit for it, so encoding "m dp" there
  // silently drops the point and leaves m on bit 13, 0x2000.
  EXPECT_EQ(ht16k33.Encode(Lit(k14, "dp")), 0x4000U);
  EXPECT_EQ(linux.Encode(Lit(k14, "m dp")), 0x2000U);
  // 0xC000 sets bits 15 and 14. Bit 15 drives nothing, so decoding ignores it and reports dp
  // alone.
  EXPECT_EQ(ht16k33.Decode(0xC000U), Lit(k14, "dp"));
  EXPECT_EQ(ParseDigitWiring(k16, "dp-a1")->width(), 17U);
  // Seventeen bits no longer fit a 16-bit word: dp is bit 16, 0x10000, and a2 is bit 1, 0x2.
  EXPECT_EQ(ParseDigitWiring(k16, "dp-a1")->Encode(Lit(k16, "a2 dp")), 0x10002U);
}

TEST(DigitWiring, ListsRoundTripInEitherScheme) {
  std::mt19937 random(20);
  for (const DigitKind kind : {k14, k16}) {
    for (int round = 0; round < 20; ++round) {
      // Three bits more than there are segments, so the shuffle leaves gaps between the segments
      // and the written list must keep its unused places.
      std::vector<int> bits(SegmentCount(kind) + 3, kUnusedBit);
      for (std::size_t i = 0; i < SegmentCount(kind); ++i) {
        bits[i] = static_cast<int>(i);
      }
      std::shuffle(bits.begin(), bits.end(), random);
      const DigitWiring wiring = *DigitWiring::FromBits(kind, bits);
      for (const SegmentNames names : {SegmentNames::Kernel, SegmentNames::Adafruit}) {
        const auto read = ParseDigitWiring(kind, wiring.Text(names), names);
        // Checked before the value is read, and the parser's own message is shown if it refuses a
        // list that Text wrote.
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(*read, wiring);
      }
      EXPECT_EQ(wiring.Reversed().Reversed(), wiring);
      // Steps through 1, 4, 13, 40, 121 and so on, a sparse set of masks with varied bits, instead
      // of every mask for every random wiring.
      for (DigitMask mask = 1; mask < (DigitMask{1} << SegmentCount(kind)); mask = mask * 3 + 1) {
        const DigitMask lit = mask & ((DigitMask{1} << SegmentCount(kind)) - 1);
        EXPECT_EQ(wiring.Decode(wiring.Encode(lit)), lit);
      }
    }
  }
  // Adafruit names are taken in upper case and with spaces around them, and still give the
  // preset's wiring.
  EXPECT_EQ(
      ParseDigitWiring(k14, "- , DP,N,M,L,K,J,H,G2,G1,F,E,D,C,B,A", SegmentNames::Adafruit).value(),
      ParseDigitWiring(k14, "ht16k33").value());
}

// A wiring text and the exact message it must produce. The wording is part of the test, so
// rephrasing a message means changing its row.
struct BadWiring {
  DigitKind kind;
  const char* text;
  const char* error;
};

class WideWiringErrors : public testing::TestWithParam<BadWiring> {};

TEST_P(WideWiringErrors, SayWhatIsWrong) {
  const auto wiring = ParseDigitWiring(GetParam().kind, GetParam().text);
  ASSERT_FALSE(wiring);
  EXPECT_EQ(wiring.error(), GetParam().error);
}

// The rows follow the order in which a text is judged. A lone word is taken for a preset, known
// for another kind or not at all. A list is then checked for unknown names, repeats and gaps. dp
// may be left out, so the missing lists do not mention it. Places count from 1 starting with the
// highest bit, which makes the gap in "m,,a" name 2.
INSTANTIATE_TEST_SUITE_P(
    Wiring, WideWiringErrors,
    testing::Values(
        BadWiring{k14, "",
                  "the wiring is empty: give a preset (ht16k33, linux) or segment names, "
                  "highest bit first"},
        BadWiring{k14, "m-a1", "'m-a1' is a preset of another kind of digit (16 segments)"},
        BadWiring{k16, "max",
                  "'max' is neither a preset (m-a1, dp-a1) nor comma-separated segment "
                  "names"},
        BadWiring{k14, "m,l,k,j,i,h,g2,g1,f,e,d,c,b,n",
                  "'n' is not a segment name (a, b, c, d, e, f, g1, g2, h, i, j, k, l, m, dp, or "
                  "- for an unused bit)"},
        BadWiring{k14, "m,l,k,j,i,h,g2,g1,f,e,d,c,b,b", "'b' is given twice, 'a' is missing"},
        BadWiring{k14, "m,l,k,j,i,h,g1,f,e,d,c,b", "'a', 'g2' are missing"},
        BadWiring{k14, "m,,a", "segment name 2 is empty"}));

// Rotating by half a turn, mirroring, or doing both is undone by doing it again. A segment mapped
// to the wrong partner, or two mapped to the same one, would break this.
TEST(WideMounting, SwapsAreTheirOwnInverse) {
  for (const DigitKind kind : {k14, k16}) {
    for (const Mounting mounting : {Mounting{true, false, false}, Mounting{false, true, false},
                                    Mounting{true, true, false}}) {
      // Samples every 97th mask. The step is odd, so the low bits keep changing from one sample to
      // the next.
      for (DigitMask mask = 0; mask < (DigitMask{1} << SegmentCount(kind)); mask += 97) {
        EXPECT_EQ(Mounted(kind, Mounted(kind, mask, mounting), mounting), mask);
      }
    }
  }
}

// seen is the shape a viewer should read, and lit is what has to be driven on the mounted digit to
// show it.
struct Turn {
  DigitKind kind;
  Mounting mounting;
  const char* seen;
  const char* lit;
};

class WideTurns : public testing::TestWithParam<Turn> {};

TEST_P(WideTurns, LightTheSegmentsThatShowTheShape) {
  const Turn& row = GetParam();
  EXPECT_EQ(Mounted(row.kind, Lit(row.kind, row.seen), row.mounting), Lit(row.kind, row.lit));
}

// The first flag turns the digit by half a turn and the second mirrors it left to right.
constexpr Mounting kRotated{true, false, false};
constexpr Mounting kMirrored{false, true, false};

// A half turn exchanges top with bottom and left with right together, so a1 becomes d2 and not d1.
// A mirror exchanges left and right only, so a1 becomes a2. In both cases dp keeps its own
// segment, since no other one can stand in for it.
INSTANTIATE_TEST_SUITE_P(
    Mounting, WideTurns,
    testing::Values(
        // Turned, the diagonals keep their slope but change ends: h (upper left) becomes m.
        Turn{k14, kRotated, "a b c", "d e f"}, Turn{k14, kRotated, "g1 h i j", "g2 m l k"},
        Turn{k14, kRotated, "dp", "dp"},
        // Mirrored, the diagonals change slope: h becomes j, k becomes m; i and l stay.
        Turn{k14, kMirrored, "b c g1 h k", "f e g2 j m"},
        Turn{k14, kMirrored, "a d i l", "a d i l"}, Turn{k16, kRotated, "a1 a2 b", "d2 d1 e"},
        Turn{k16, kRotated, "a1 h", "d2 m"}, Turn{k16, kMirrored, "a1 d1 g1 h", "a2 d2 g2 j"}));

// Every character of every wide font, sixteen to a band: a line of the characters over their
// five rows of art.
std::string FontArt() {
  // Builds the whole picture as one string, in the order of kinds, Typefaces and glyphs. Changing
  // any of these orders changes the text compared with the fixture.
  std::string text;
  for (const DigitKind kind : {k14, k16}) {
    for (const TypefaceName& entry : Typefaces(kind)) {
      const std::string_view name = entry.name;
      const DigitFont font = *DigitFont::Named(kind, name);
      text += "== " + std::to_string(static_cast<int>(kind)) + " segments, font " +
              std::string(name) + " ==\n";
      const auto glyphs = font.Glyphs();
      for (std::size_t start = 0; start < glyphs.size(); start += 16) {
        std::string label;
        std::vector<DigitMask> shapes;
        // The last band may hold fewer than sixteen glyphs, so its end is cut to the number there
        // are.
        for (std::size_t i = start; i < std::min(glyphs.size(), start + 16); ++i) {
          // Each character takes six columns of the label: two spaces, the character, three
          // spaces.
          label += "  ";
          label += static_cast<char>(glyphs[i].character);
          label += "   ";
          shapes.push_back(glyphs[i].shape);
        }
        // Drops trailing spaces. If the label were blank throughout, find_last_not_of would give
        // npos, npos + 1 wraps to 0, and the label would become empty.
        label.erase(label.find_last_not_of(' ') + 1);
        text += label + "\n" + ArtOf(kind, shapes);
      }
    }
  }
  return text;
}

TEST(WideFonts, DrawEveryCharacterAsTheirPicture) {
  const std::string art = FontArt();
  // With this variable set to a path, the drawing is written there before it is compared. The file
  // is thus produced even when the check below fails, which is when a changed font needs a new
  // picture.
  if (const char* path = std::getenv("SEGCODE_WRITE_FIXTURE")) {
    std::ofstream(path) << art;
  }
  EXPECT_EQ(art, fixtures::kWideFontArt);
}

TEST(WideFonts, CoverPrintableAsciiWithCasesApart) {
  for (const DigitKind kind : {k14, k16}) {
    for (const TypefaceName& entry : Typefaces(kind)) {
      const std::string_view name = entry.name;
      const DigitFont font = *DigitFont::Named(kind, name);
      for (char32_t c = U' '; c <= U'~'; ++c) {
        // An ASSERT, because the next check dereferences the shape. That check keeps a font from
        // using bits outside the kind's shape segments.
        ASSERT_TRUE(font.Shape(c)) << name << " " << static_cast<char>(c);
        EXPECT_EQ(*font.Shape(c) & ~ShapeSegments(kind), 0U);
      }
      // The backpack library's table draws f as its F; every other letter has two shapes.
      for (char32_t c = U'a'; c <= U'z'; ++c) {
        const bool alike = name == kAdafruitFontName && c == U'f';
        // Compares each small letter with its capital: 'f' is 0x66, less 0x61 plus 0x41 gives
        // 0x46, 'F'. Since alike must match exactly, the one exception is demanded as well as
        // allowed.
        EXPECT_EQ(font.Shape(c) == font.Shape(c - U'a' + U'A'), alike) << name << " " << char(c);
      }
    }
  }
  // A font is looked up within its kind, so the fourteen-segment linux font is not offered for
  // sixteen. The lookup ignores case, while name() gives the stored spelling.
  EXPECT_FALSE(DigitFont::Named(k16, "linux"));
  EXPECT_EQ(DigitFont::Named(k14, "LINUX")->name(), "linux");
}

TEST(WideFonts, ShapesCanBeReplacedAndReadBack) {
  DigitFont font(k14);
  const DigitMask x = *font.Shape(U'X');
  // The reverse lookup leaves dp out of account, so a digit with its point lit still reads as its
  // character.
  EXPECT_EQ(font.CharactersOf(x | Lit(k14, "dp")), std::vector<char32_t>{U'X'});
  // Commas and spaces both separate names. A dp given here becomes part of the shape, as the check
  // on Shape shows, and still does not count when reading back.
  const auto shape = ParseDigitShape(k14, "X=h,j k m dp");
  ASSERT_TRUE(shape) << shape.error();
  font.SetShape(shape->character, shape->shape);
  EXPECT_EQ(font.Shape(U'X'), Lit(k14, "h j k m dp"));
  EXPECT_EQ(font.CharactersOf(Lit(k14, "h j k m")), std::vector<char32_t>{U'X'});
  // The scheme applies to shapes as it does to wirings: Adafruit L is the kernel's k.
  EXPECT_EQ(ParseDigitShape(k16, "i=L", SegmentNames::Adafruit)->shape, Lit(k16, "k"));
  // What stands before the equals sign is the character, here a space. Darkness has to be asked
  // for by the word blank; an empty list is refused, as the last check here shows.
  EXPECT_EQ(ParseDigitShape(k14, " =blank")->shape, 0U);
  EXPECT_EQ(ParseDigitShape(k14, "K=f e g3").error(),
            "'g3' is not a segment name (a b c d e f g1 g2 h i j k l m dp)");
  EXPECT_EQ(ParseDigitShape(k14, "K").error(), "'K' is not C=SEGMENTS, such as 'K=f e g1 j m'");
  // A name given twice is a mistake on every kind of digit.
  EXPECT_EQ(ParseDigitShape(k14, "A=a a").error(), "'a' is given twice in 'A=a a'");
  EXPECT_EQ(ParseDigitShape(k16, "U+0041=a1")->character, U'A');
  EXPECT_EQ(ParseDigitShape(k14, "A=").error(),
            "'A=' lights no segment: name them, such as 'I=b c', or say 'blank'");
}

// Reads a text of hex bytes separated by white space, skipping empty lines and lines that begin
// with '#'. Each word must be a hex number up to FF, since the cast keeps only its low eight bits.
std::vector<std::uint8_t> HexBytes(const char* text) {
  std::vector<std::uint8_t> bytes;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    }
  }
  return bytes;
}

TEST(KernelSeg14Map, LinuxFontGivesTheKernelsDefaultMap) {
  const auto expected = HexBytes(fixtures::kKernelSeg14Map);
  // Stops here if the fixture was not read in full, before a long list of unequal bytes hides that
  // cause.
  ASSERT_EQ(expected.size(), kSeg14MapSize);
  const auto map = KernelSeg14Map(*DigitFont::Named(k14, "linux"));
  EXPECT_EQ(std::vector<std::uint8_t>(map.begin(), map.end()), expected);
  // The default font must give another map. Otherwise the match above could hold even if the font
  // passed in were ignored.
  EXPECT_NE(KernelSeg14Map(DigitFont(k14)), map);
}

TEST(KernelSeg14Map, MountedAndReadBack) {
  const DigitFont font(k14);
  const auto map = KernelSeg14Map(font, kRotated);
  const auto shapes = ReadKernelSeg14Map(map);
  ASSERT_TRUE(shapes);
  // The map read back is indexed by character code and holds the segments as driven, so the
  // rotated map returns the mounted shape and not the font's. Code 1 has no shape and reads as
  // dark.
  EXPECT_EQ((*shapes)['7'], Mounted(k14, *font.Shape(U'7'), kRotated));
  EXPECT_EQ((*shapes)[1], 0U);
  std::vector<std::uint8_t> bad(map.begin(), map.end());
  // Word 65 begins at byte 130 and its high byte comes first, so 0x40 there is bit 14, which no
  // segment uses.
  bad[std::size_t{2} * 65] |= 0x40;
  EXPECT_EQ(ReadKernelSeg14Map(bad).error(), "word 65 of the map sets bit 14 or 15");
  // The bad bit is still set after the last byte is removed, yet the message is about the size:
  // the length is judged before the words.
  bad.pop_back();
  EXPECT_EQ(ReadKernelSeg14Map(bad).error(), "a map_seg14 file has 256 bytes, not 255");
}

TEST(SegmentArt, DrawsEachKindsStrokes) {
  // Seven segments in the three rows decode --art has always drawn them in.
  EXPECT_EQ(ArtOf(DigitKind::Seven, std::vector<DigitMask>{0x3F, 0x86}), " _\n| |   |\n|_|   |.\n");
  // Five rows: a, the upper strokes, the middle bars, the lower strokes, then d with the point.
  // Neither a nor d is lit, so the first row is empty and the last has only the point in the sixth
  // column. Trailing spaces are not written.
  EXPECT_EQ(ArtOf(k14, std::vector<DigitMask>{Lit(k14, "f h i j b g1 e k l m c dp")}),
            "\n|\\|/|\n --\n|/|\\|\n     .\n");
  // A left half bar covers columns 2 and 3 and a right one columns 3 and 4, so the two share the
  // middle column when both are lit. Here a2 and g2 start one column further right than d1.
  EXPECT_EQ(ArtOf(k16, std::vector<DigitMask>{Lit(k16, "a2 d1 g2")}), "  --\n\n  --\n\n --\n");
  // The point where the reader of a mounted display sees it.
  const std::vector<DigitMask> point{Lit(k14, "dp")};
  // Turned, the point moves from the lower right to the upper left; mirrored, to the lower left;
  // with both, to the upper right. Only its place in the drawing moves, as the mask passed in is
  // the same.
  EXPECT_EQ(ArtOf(k14, point, kRotated), ".\n\n\n\n\n");
  EXPECT_EQ(ArtOf(k14, point, kMirrored), "\n\n\n\n.\n");
  EXPECT_EQ(ArtOf(k14, point, Mounting{true, true, false}), "     .\n\n\n\n\n");
}

TEST(WideCodeText, WritesTheWidthsDigitsAndReadsThemBack) {
  // The second number is the width in bits, which sets how many digits are written: 16 bits take
  // four hex digits, 17 bits need a fifth, and 14 bits in binary give fourteen digits with leading
  // zeros.
  EXPECT_EQ(FormatHex({0x0C3F, 16}), "0x0C3F");
  EXPECT_EQ(FormatHex({0x10002, 17}), "0x10002");
  EXPECT_EQ(FormatBinary({0x0C3F, 14}), "0b00110000111111");
  EXPECT_EQ(ParseCode("0x0c3f", 16).value(), 0x0C3FU);
  EXPECT_EQ(ParseCode("0b1", 16).value(), 1U);
  EXPECT_EQ(ParseCode("65535", 16).value(), 0xFFFFU);
  EXPECT_EQ(ParseCode("0x10000", 16).error(), "'0x10000' is out of range: codes are 0 to 0xFFFF");
  // At width 32 the largest value must still be accepted, a case where a limit computed as a
  // 32-bit shift by the width would be undefined.
  EXPECT_EQ(ParseCode("0xFFFFFFFF", 32).value(), 0xFFFFFFFFU);
  EXPECT_EQ(ParseCode("3F", 16).error(),
            "'3F' is not a code: hexadecimal codes start with 0x, as in 0x3F");
  EXPECT_EQ(ParseCode("0x", 16).error(), "'0x' has no digits after its prefix");
  // The character that is no digit is quoted whole, and bytes that are no UTF-8 escaped: the
  // message stays one printable line. Only a code in hexadecimal gets the hint.
  EXPECT_EQ(ParseCode("0x\xC3\xA9", 16).error(),
            "'0x\xC3\xA9' is not a code: '\xC3\xA9' is not a hexadecimal digit");
  // The literal is split before the C because a hex escape takes every hex digit that follows, so
  // \xB0C would be read as one oversized escape.
  EXPECT_EQ(ParseCode("25\xC2\xB0"
                      "C\xFF",
                      7)
                .error(),
            "'25\xC2\xB0"
            "C\\xFF' is not a code: '\xC2\xB0' is not a decimal digit");
  // The first wrong character is the one reported, here A before x. Because x is no hex digit
  // either, the text gets no hint about a 0x prefix.
  EXPECT_EQ(ParseCode("1Ax", 16).error(), "'1Ax' is not a code: 'A' is not a decimal digit");
}

// The plain sink: it keeps each digit and line end as the encoder hands them over. It offers no
// raw words, so it serves as the reference for the faster path.
struct Collect {
  std::vector<WideDigit> digits;
  int lines = 0;
  // How many digits came before each line end.
  std::vector<std::size_t> lineEnds;
  void OnDigit(const WideDigit& digit) { digits.push_back(digit); }
  void OnLineEnd() {
    ++lines;
    lineEnds.push_back(digits.size());
  }
};

TEST(WideTextEncoder, JoinsPointsAndSplitsLinesInAnyPieces) {
  const DigitFont font(k14);
  const std::string text = "A.B\r\n..\u00e9";
  // Cutting at every byte, both ends included, also splits A from its point, \r from \n and the
  // two bytes of the last character. The encoder must carry each of these across pieces.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    WideTextEncoder encoder(font, UnknownCharacters::Blank);
    Collect sink;
    ASSERT_TRUE(encoder.Feed(std::string_view(text).substr(0, cut), sink));
    ASSERT_TRUE(encoder.Feed(std::string_view(text).substr(cut), sink));
    ASSERT_TRUE(encoder.Finish(sink));
    // A with its point, B, two points standing alone and the replaced character make five digits.
    // The second line end comes from Finish, as the text does not end in a newline.
    ASSERT_EQ(sink.digits.size(), 5U);
    EXPECT_EQ(sink.digits[0].lit, *font.Shape(U'A') | Lit(k14, "dp"));
    EXPECT_EQ(sink.digits[1].character, U'B');
    EXPECT_EQ(sink.digits[2].lit, Lit(k14, "dp"));
    EXPECT_EQ(sink.digits[3].lit, Lit(k14, "dp"));
    EXPECT_TRUE(sink.digits[4].substituted);
    EXPECT_EQ(sink.lines, 2);
  }
  WideTextEncoder strict(font, UnknownCharacters::Error);
  Collect sink;
  EXPECT_FALSE(strict.Feed("AB\n C\u00b0", sink));
  EXPECT_EQ(strict.failure().kind, EncodeFailure::Kind::NoShape);
  // Positions count from 1 and in characters: on the second line the space is 1, C is 2 and the
  // degree sign 3.
  EXPECT_EQ(strict.failure().line, 2U);
  EXPECT_EQ(strict.failure().column, 3U);
  WideTextEncoder cut(font, UnknownCharacters::Error);
  // A sequence cut short may still be completed by the next piece, so Feed accepts it. Only Finish
  // can tell that the rest will not come.
  EXPECT_TRUE(cut.Feed("A\xC3", sink));
  EXPECT_FALSE(cut.Finish(sink));
  EXPECT_EQ(cut.failure().kind, EncodeFailure::Kind::NotUtf8);
}

// Any code that dp flips by the same bits, as every wiring's and polarity's do.
std::uint16_t TestCode(DigitMask lit) {
  // Bit 16, the dp of sixteen segments, is folded onto bits 0 and 14 because the code has only
  // sixteen bits. Dark gives 0xA5C3 and dp alone 0xE5C2; their difference, 0x4001, is the same
  // whatever else is lit. The constant makes a dark digit nonzero, so a word left unwritten shows
  // up.
  return static_cast<std::uint16_t>((lit ^ (lit >> 16U) * 0x4001U ^ 0xA5C3U) & 0xFFFFU);
}

// Returns a word whose bytes in memory are the code in the order asked for, on a host of either
// byte order. Big-endian 0x1234 is stored as 12 34, so a little-endian host sees the value 0x3412.
std::uint16_t Stored(std::uint16_t code, bool big) {
  const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(big ? code >> 8U : code),
                                          static_cast<std::uint8_t>(big ? code : code >> 8U)};
  std::uint16_t word = 0;
  std::memcpy(&word, bytes.data(), 2);
  return word;
}

// A sink as the command's raw output: two bytes a digit, nothing at a line end, so that the
// encoder writes plain text itself.
class RawSink {
public:
  // Room for two bytes of output for each byte of text, as a digit takes at least one byte of
  // input, and eight bytes to spare.
  RawSink(const DigitFont& font, bool big, std::size_t bytes) : big_(big), buffer_(2 * bytes + 8) {
    for (char32_t c = 0; c < words_.ascii.size(); ++c) {
      if (const auto shape = font.Shape(c)) {
        words_.ascii[c] = Stored(TestCode(*shape), big);
      }
    }
    const DigitMask dp = DigitMask{1} << DpIndex(font.kind());
    // Stored only moves bytes, so the XOR of two codes can be stored like a code itself. Applying
    // dpFlip to a stored word then adds the point without decoding it.
    words_.dpFlip = Stored(TestCode(dp) ^ TestCode(0), big);
    words_.dpAlone = Stored(TestCode(dp), big);
    // The buffer is never resized afterwards, so the cursor stays valid for the life of the sink.
    cursor_ = buffer_.data();
  }
  void OnDigit(const WideDigit& digit) {
    const std::uint16_t word = Stored(TestCode(digit.lit), big_);
    std::memcpy(cursor_, &word, 2);
    cursor_ += 2;
  }
  void OnLineEnd() { LineEndAt(cursor_); }
  // Together with Cursor and MoveTo this lets the encoder write words straight into the buffer: it
  // takes the cursor, stores words from the table and hands back the new end.
  [[nodiscard]] const WideRawWords& RawWords() const { return words_; }
  [[nodiscard]] char8_t* Cursor() const { return cursor_; }
  // The command writes out everything before a line end there, so it must be where a line ended.
  void LineEndAt(char8_t* at) {
    cursor_ = at;
    // Converts the distance from the start into digits, two bytes each, so that the value compares
    // with the counts Collect keeps.
    lineEnds.push_back(static_cast<std::size_t>(at - buffer_.data()) / 2);
  }
  void MoveTo(char8_t* at) { cursor_ = at; }
  [[nodiscard]] std::string Bytes() const {
    return {reinterpret_cast<const char*>(buffer_.data()),
            static_cast<std::size_t>(cursor_ - buffer_.data())};
  }

  std::vector<std::size_t> lineEnds;

private:
  bool big_;
  WideRawWords words_;
  std::vector<char8_t> buffer_;
  char8_t* cursor_;
};

// The outcome of one run in a form both paths share. failure says something only when done is
// false.
struct Encoded {
  std::string bytes;
  std::vector<std::size_t> lineEnds;
  bool done = false;
  EncodeFailure failure;
};

// The text in pieces of the given sizes, through the raw sink or, as the reference, digit by digit.
Encoded Encode(DigitKind kind, bool big, UnknownCharacters unknown, const std::string& text,
               const std::vector<std::size_t>& pieces, bool raw,
               WidePoints points = WidePoints::LightDp) {
  const DigitFont font(kind);
  WideTextEncoder encoder(font, unknown, points);
  Encoded result;
  // A generic lambda, so both sinks receive exactly the same pieces, and it stops at the first
  // failure as a caller would.
  const auto feed = [&](auto& sink) {
    std::size_t at = 0;
    for (std::size_t piece : pieces) {
      if (!encoder.Feed(std::string_view(text).substr(at, piece), sink)) {
        return false;
      }
      // Sizes that add up to more than the text are cut to its end, since substr throws for a
      // start beyond it. What the sizes leave over is fed last, so an empty list means the whole
      // text at once.
      at = std::min(text.size(), at + piece);
    }
    return encoder.Feed(std::string_view(text).substr(at), sink) && encoder.Finish(sink);
  };
  if (raw) {
    RawSink sink(font, big, text.size());
    result.done = feed(sink);
    result.bytes = sink.Bytes();
    result.lineEnds = sink.lineEnds;
  } else {
    Collect sink;
    result.done = feed(sink);
    // Turns the collected digits into bytes with the same code and byte order the raw sink uses,
    // so that any difference comes from the encoder.
    for (const WideDigit& digit : sink.digits) {
      const std::uint16_t word = Stored(TestCode(digit.lit), big);
      result.bytes.append(reinterpret_cast<const char*>(&word), 2);
    }
    result.lineEnds = sink.lineEnds;
  }
  result.failure = encoder.failure();
  return result;
}

void ExpectSame(const Encoded& raw, const Encoded& digits, const std::string& what) {
  ASSERT_EQ(raw.done, digits.done) << what;
  // Up to an error, the raw path has written digits that the other still holds back.
  if (raw.done) {
    EXPECT_EQ(raw.bytes, digits.bytes) << what;
    // The raw path tells only some line ends, the last of those its vector run takes.
    for (const std::size_t at : raw.lineEnds) {
      // The binary search is valid because the counts in lineEnds never fall: digits are only
      // added.
      EXPECT_TRUE(std::binary_search(digits.lineEnds.begin(), digits.lineEnds.end(), at))
          << what << ": a line end after " << at << " digits";
    }
  } else {
    EXPECT_EQ(raw.failure.kind, digits.failure.kind) << what;
    EXPECT_EQ(raw.failure.line, digits.failure.line) << what;
    EXPECT_EQ(raw.failure.column, digits.failure.column) << what;
    EXPECT_EQ(raw.failure.offset, digits.failure.offset) << what;
  }
}

// The raw codes with the vector run as the processor allows it, or with the plain path forced.
class WideRawCodes : public testing::TestWithParam<bool> {
protected:
  // The switch is shared by the whole process, so it is set before each test and reset afterwards,
  // or later tests would stay on the plain path.
  void SetUp() override { VectorRun::ForceScalar(GetParam()); }
  void TearDown() override { VectorRun::ForceScalar(false); }
};

INSTANTIATE_TEST_SUITE_P(Paths, WideRawCodes, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Scalar" : "Vector";
                         });

// A mark before, on and after the first and last lane of a block, in a text fed whole and in
// pieces that end inside blocks.
TEST_P(WideRawCodes, SameAsTheDigitsWhereverBlocksAndPiecesEnd) {
  // Besides points and line ends these include a lone lead byte, a byte that UTF-8 never uses, and
  // sequences of two and three bytes.
  const std::vector<std::string> marks{".",        "..",    ",.",   "\n", "\n.",
                                       "\r\n",     "\r\n.", "\r.",  "\r", "\t.",
                                       "\xC2\xB0", "\xC2",  "\xFF", " .", "\xE2\x82\xAC"};
  const std::string digits = "0123456789AbCdEF-HELP Err 25 hello ";
  for (const DigitKind kind : {k14, k16}) {
    for (const bool big : {false, true}) {
      for (const std::string& mark : marks) {
        // Places on either side of 32 and 64, and some further in. The text has at least 200
        // bytes, so each lies inside it.
        for (const std::size_t at : {0U, 1U, 31U, 32U, 33U, 63U, 64U, 65U, 96U, 130U}) {
          std::string text;
          while (text.size() < 200) {
            text += digits;
          }
          text.insert(at, mark);
          const std::string what = "mark '" + mark + "' at " + std::to_string(at);
          for (const auto unknown : {UnknownCharacters::Blank, UnknownCharacters::Error}) {
            const Encoded reference = Encode(kind, big, unknown, text, {}, false);
            ExpectSame(Encode(kind, big, unknown, text, {}, true), reference, what);
            // The first piece ends just after the first byte of the mark, which parts \r from \n
            // and splits longer sequences. The next piece has 40 bytes, so the rest starts at
            // another offset.
            ExpectSame(Encode(kind, big, unknown, text, {at + 1, 40}, true), reference, what);
          }
          // A refused point stops the raw path where it stops the digits, a block's end or not.
          ExpectSame(
              Encode(kind, big, UnknownCharacters::Blank, text, {}, true, WidePoints::Refuse),
              Encode(kind, big, UnknownCharacters::Blank, text, {}, false, WidePoints::Refuse),
              what + ", points refused");
        }
      }
    }
  }
}

// Long mixed text as firmware messages are, with every kind of byte the vector run must take or
// leave, in random pieces: the same bytes both ways and as digit by digit.
TEST_P(WideRawCodes, SameAsTheDigitsOnMixedText) {
  // "~." puts a point right after the last printable character, and \x01 is a control character
  // that is neither a tab nor a line end.
  const std::vector<std::string> rare{".",  ",",  "..",   "\n",           "\r\n",    "\r",
                                      "\t", "~.", "\x01", "\xE2\x82\xAC", "\xC3\xA9"};
  std::mt19937 random(20);
  for (const DigitKind kind : {k14, k16}) {
    for (const bool big : {false, true}) {
      for (int round = 0; round < 20; ++round) {
        std::string text;
        while (text.size() < 3000) {
          const unsigned roll = random() % 100;
          if (roll < 80) {
            text += static_cast<char>(' ' + random() % 95);
          } else if (roll < 85) {
            // U+0080 to U+00BF.
            text += '\xC2';
            text += static_cast<char>(0x80 + random() % 64);
          } else if (roll < 95U - static_cast<unsigned>(round % 10)) {
            // The share of points and newlines falls from 10 in 100 in round 0 to 1 in 100 in
            // round 9, then starts over. Line ends thus lie close together in some rounds and far
            // apart in others.
            text += random() % 2 == 0 ? "." : "\n";
          } else {
            text += rare[random() % rare.size()];
          }
        }
        std::vector<std::size_t> pieces;
        for (std::size_t left = text.size(); left > 0;) {
          // Pieces of 1 to 700 bytes, the last one cut to what is left, so that together they
          // cover the text exactly.
          const std::size_t piece = std::min<std::size_t>(left, 1 + random() % 700);
          pieces.push_back(piece);
          left -= piece;
        }
        const std::string what = "round " + std::to_string(round);
        const Encoded reference = Encode(kind, big, UnknownCharacters::Minus, text, pieces, false);
        ExpectSame(Encode(kind, big, UnknownCharacters::Minus, text, pieces, true), reference,
                   what);
        // The text fed whole is held against the reference fed in pieces, which also shows that
        // the pieces make no difference.
        ExpectSame(Encode(kind, big, UnknownCharacters::Minus, text, {}, true), reference, what);
        // The first character without a shape stops both alike.
        ExpectSame(Encode(kind, big, UnknownCharacters::Error, text, pieces, true),
                   Encode(kind, big, UnknownCharacters::Error, text, pieces, false), what);
      }
    }
  }
}

// With no character outside printable ASCII, the vector run takes nearly everything.
TEST_P(WideRawCodes, VectorAndScalarWriteTheSameBytes) {
  std::string text;
  std::mt19937 random(7);
  while (text.size() < 5000) {
    const unsigned roll = random() % 20;
    // One character in twenty is a newline and one a point. The others run from '0', 48, to 48 +
    // 42 = 90, 'Z', and so also take in the signs between the digits and the capitals.
    text += roll == 0 ? '\n' : roll == 1 ? '.' : static_cast<char>('0' + random() % 43);
  }
  for (const DigitKind kind : {k14, k16}) {
    for (const bool big : {false, true}) {
      const Encoded raw = Encode(kind, big, UnknownCharacters::Blank, text, {}, true);
      // Switches to the path this test's parameter did not choose, and back again before the next
      // round, so each comparison starts from the same setting.
      VectorRun::ForceScalar(!GetParam());
      const Encoded other = Encode(kind, big, UnknownCharacters::Blank, text, {}, true);
      VectorRun::ForceScalar(GetParam());
      ASSERT_TRUE(raw.done && other.done);
      EXPECT_EQ(raw.bytes, other.bytes);
      ExpectSame(raw, Encode(kind, big, UnknownCharacters::Blank, text, {}, false),
                 "text of digits");
    }
  }
}

// For a wiring without dp a point is an error where it stands, whatever the pieces; the digits
// before it are handed over.
TEST(WideTextEncoder, RefusedPointStopsAtThePoint) {
  // The point is refused although unknown characters are set to blank: that setting covers
  // characters without a shape, not a point the wiring cannot light.
  const DigitFont font(k16);
  const std::string text = "AB\n\u00b0C,D";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    WideTextEncoder encoder(font, UnknownCharacters::Blank, WidePoints::Refuse);
    Collect sink;
    // The second piece is fed only if the first was accepted, so the failure read below comes from
    // the call that met the comma.
    const bool ok = encoder.Feed(std::string_view(text).substr(0, cut), sink) &&
                    encoder.Feed(std::string_view(text).substr(cut), sink);
    ASSERT_FALSE(ok);
    const EncodeFailure& failure = encoder.failure();
    EXPECT_EQ(failure.kind, EncodeFailure::Kind::NoDp);
    EXPECT_EQ(failure.character, U',');
    EXPECT_EQ(failure.line, 2U);
    EXPECT_EQ(failure.column, 3U);
    // Offsets count bytes and columns count characters. The degree sign takes two bytes, so the
    // comma is byte 6 of the text but character 3 of its line.
    EXPECT_EQ(failure.offset, 6U);
    // The three digits are A, B and the blank for the degree sign. C is not among them, as it
    // stands directly before the point that stopped the encoder. Finish is never called, so only
    // the newline counts as a line end.
    ASSERT_EQ(sink.digits.size(), 3U);
    EXPECT_EQ(sink.digits[2].lit, 0U);
    EXPECT_EQ(sink.lines, 1);
  }
}

}  // namespace
}  // namespace segcode
