// Tables pasted as they stand in firmware: every code comes out in order and nothing else does,
// whether the text comes whole or line by line; a number that is no code stops the reading with
// its line and column.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/character_tables.h"
#include "codes/code_scanner.h"

namespace segcode {
namespace {

struct Scanned {
  std::vector<std::uint8_t> codes;
  std::size_t lines = 0;
  std::string error;
};

struct Collect final : CodeScanner::Sink {
  explicit Collect(Scanned& into) : scanned(&into) {}
  void OnCode(std::uint32_t code) override {
    scanned->codes.push_back(static_cast<std::uint8_t>(code));
  }
  void OnLineEnd() override { ++scanned->lines; }
  Scanned* scanned;
};

// The text fed whole, or fed in pieces of `size` bytes.
Scanned Scan(std::string_view text, std::size_t size = 0) {
  CodeScanner scanner(PolarityWords());
  Scanned scanned;
  Collect sink(scanned);
  bool ok = true;
  if (size == 0) {
    ok = scanner.Feed(text, sink);
  } else {
    for (std::size_t at = 0; at < text.size() && ok; at += size) {
      ok = scanner.Feed(text.substr(at, size), sink);
    }
  }
  if (!ok || !scanner.Finish(sink)) {
    scanned.error = scanner.error();
  }
  return scanned;
}

struct Paste {
  const char* name;
  const char* text;
  std::vector<std::uint8_t> codes;
};

class Pasted : public testing::TestWithParam<Paste> {};

TEST_P(Pasted, GivesEveryCodeAndNothingElse) {
  const Paste& paste = GetParam();
  const Scanned scanned = Scan(paste.text);
  EXPECT_EQ(scanned.error, "");
  EXPECT_EQ(scanned.codes, paste.codes);
  for (const std::size_t size : {1, 2, 7}) {
    const Scanned pieces = Scan(paste.text, size);
    EXPECT_EQ(pieces.codes, paste.codes) << size;
    EXPECT_EQ(pieces.lines, scanned.lines) << size;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scan, Pasted,
    testing::Values(
        Paste{"plain list", "0x3F 0x06, 63;0b01011011 {79}", {0x3F, 0x06, 63, 0x5B, 79}},
        Paste{"C with both comments, a declaration and casts",
              "/* digits 0-9, 16 of them\n"
              "   on PORTB */\n"
              "static const uint8_t font[16] PROGMEM = {  // common cathode\n"
              "  (uint8_t)0x3F, /* 0 */ 0x06U, // 1\n"
              "  0x5bu, 0x4FUL, 0x66ull, 0x6Dlu\n"
              "};\n",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D}},
        Paste{"defines and directives",
              "#ifndef FONT_H\n#include <stdint.h>\n#define SEG_0 0x3F\n#define SEG(x) 0x06\n"
              "#  define SEG_2 0x5B // two\n#endif\n",
              {0x3F, 0x06, 0x5B}},
        Paste{"LedControl's table",
              "const static byte charTable [] PROGMEM  = {\n"
              "    B01111110,B00110000,B01101101,B01111001,B00110011,B01011011,B01011111,"
              "B01110000\n};",
              {0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70}},
        Paste{"Python list, tuple and dict",
              "DIGITS = [0x3F, 0x06]  # 0 and 1\nT = (0x5B,\n     0x4F,)\n"
              "D = {'4': 0x66, \"5\": 0x6D, 6: 0x7D}\n",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D}},
        Paste{"Python docstring", "\"\"\"Codes for 0 to 9,\n2 lines\"\"\"\nSEG = [0x3F]\n", {0x3F}},
        Paste{"AVR assembler",
              "seg_values:   ; 0 to 3\n  .db 0x3F, 0x06 ; 0, 1\n  .DB 0x5B,0x4F\n"
              "  .byte 102, 0b01101101\n  .word 0x7D\n",
              {0x3F, 0x06, 0x5B, 0x4F, 102, 0x6D, 0x7D}},
        Paste{"8051 and Z80 assembler",
              "TABLE: DB 3Fh, 06H, 0C0h ; 0 1 and 8 dark\n       db 5bh\n       DEFB $4F\n",
              {0x3F, 0x06, 0xC0, 0x5B, 0x4F}},
        Paste{"segcode-cli -f c",
              "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. */\n"
              "const uint8_t segments[3] PROGMEM = {\n    0x3F, /* 0 */\n    0x06, /* 1 */\n"
              "    0x00, /* space */\n};\n",
              {0x3F, 0x06, 0x00}},
        Paste{"segcode-cli -f python",
              "# Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common anode. 6 and 9 without "
              "tails.\nsegments = (\n    0xC0,  # 0\n    0xF9,  # 1\n)\n",
              {0xC0, 0xF9}},
        Paste{"segcode-cli -f line",
              "\xE5\x85\xB1\xE9\x98\xB4"
              "0-F dp-a 0x3f,0x06,0x5b\n"
              "\xE5\x85\xB1\xE9\x98\xB3"
              "1 2 3 max7219 0x30,0x6d\n",
              {0x3F, 0x06, 0x5B, 0x30, 0x6D}},
        Paste{"segcode-cli -f bin and dec", "0b00111111 0b00000110\n63 6\n", {63, 6, 63, 6}},
        Paste{"octal that reads the same either way", "00 01 07 007", {0, 1, 7, 7}},
        Paste{"CRLF line ends and strings",
              "\"3F\", 'x', 0x3F\r\nchar c = '0'; 0x06\r\n",
              {0x3F, 0x06}}));

struct Refused {
  const char* text;
  const char* error;
};

class NotACode : public testing::TestWithParam<Refused> {};

TEST_P(NotACode, IsNamedWithItsLineAndColumn) {
  const Refused& row = GetParam();
  EXPECT_EQ(Scan(row.text).error, row.error);
  EXPECT_EQ(Scan(row.text, 3).error, row.error);
}

INSTANTIATE_TEST_SUITE_P(
    Scan, NotACode,
    testing::Values(
        Refused{"0x3F, 3F",
                "'3F' (line 1, column 7) is not a code: hexadecimal codes start with 0x, as in "
                "0x3F"},
        Refused{"0x3F,\n  0xGG",
                "'0xGG' (line 2, column 3) is not a code: 'G' is not a "
                "hexadecimal digit"},
        Refused{"1e3", "'1e3' (line 1, column 1) is not a code: 'e' is not a decimal digit"},
        Refused{"0x3FU 0x1FFU", "'0x1FFU' (line 1, column 7) is out of range: codes are 0 to 255"},
        Refused{"{0xFFFFFFC0}",
                "'0xFFFFFFC0' (line 1, column 2) is out of range: codes are 0 to 255 (as a wider "
                "register's value, its low byte is 0xC0)"},
        Refused{"/* \xC2\xB0 */ 077",
                "'077' (line 1, column 9) is octal in C (63) but decimal to most readers (77): "
                "write it without the leading 0, or in hexadecimal"},
        Refused{"08",
                "'08' (line 1, column 1) is no number in C, which reads a leading 0 as octal; as "
                "decimal it is 8: write 8"},
        Refused{"x = -1", "'-1' (line 1, column 5) is not a code: codes are 0 to 255"},
        Refused{"1.5", "'1.5' (line 1, column 1) is not a code: '.' is not a decimal digit"},
        Refused{"/* a\n b */ 7seg",
                "'7seg' (line 2, column 7) is not a code: 's' is not a decimal digit"}));

// A block comment or docstring left open at the end of one line is still open on the next.
TEST(Scan, CommentsSpanLines) {
  const Scanned scanned = Scan("0x01 /* 0x02\n0x03\n*/ 0x04 \'\'\'\n0x05\n\'\'\' 0x06");
  EXPECT_EQ(scanned.error, "");
  EXPECT_EQ(scanned.codes, (std::vector<std::uint8_t>{0x01, 0x04, 0x06}));
  EXPECT_EQ(scanned.lines, 5U);
}

// A line longer than the scanner holds at once is read in parts, and nothing is lost at a cut.
TEST(Scan, AVeryLongLineKeepsEveryCode) {
  std::string line;
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 40000; ++i) {
    line += "0x3F, /* 0 */ 0x06,\t";
    expected.insert(expected.end(), {0x3F, 0x06});
  }
  line += "3F";
  const Scanned scanned = Scan(line, 4096);
  EXPECT_EQ(scanned.codes, expected);
  EXPECT_EQ(scanned.error,
            "'3F' (line 1, column 800001) is not a code: hexadecimal codes start with 0x, as in "
            "0x3F");
}

}  // namespace
}  // namespace segcode
