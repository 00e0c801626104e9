// Tables pasted as they stand in firmware: every code comes out in order and nothing else does,
// whether the text comes whole or line by line; a number that is no code stops the reading with
// its line and column.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "code_scanner.h"

namespace segcode {
namespace {

struct Scanned {
  std::vector<std::uint8_t> codes;
  std::optional<ScanError> error;
};

Scanned Scan(std::string_view text) {
  CodeScanner scanner;
  Scanned scanned;
  while (!text.empty() || scanned.codes.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    scanned.error = scanner.Feed(text.substr(0, end), scanned.codes);
    if (scanned.error || end == text.size()) {
      break;
    }
    text.remove_prefix(end + 1);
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
  ASSERT_FALSE(scanned.error) << scanned.error->message << " at " << scanned.error->line << ":"
                              << scanned.error->column;
  EXPECT_EQ(scanned.codes, paste.codes);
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
  std::size_t line;
  std::size_t column;
  const char* message;
};

class NotACode : public testing::TestWithParam<Refused> {};

TEST_P(NotACode, IsNamedWithItsLineAndColumn) {
  const Refused& row = GetParam();
  const Scanned scanned = Scan(row.text);
  ASSERT_TRUE(scanned.error) << row.text;
  EXPECT_EQ(scanned.error->message, row.message);
  EXPECT_EQ(scanned.error->line, row.line);
  EXPECT_EQ(scanned.error->column, row.column);
}

INSTANTIATE_TEST_SUITE_P(
    Scan, NotACode,
    testing::Values(
        Refused{"0x3F, 3F", 1, 7,
                "'3F' is not a code: hexadecimal codes start with 0x, as in 0x3F"},
        Refused{"0x3F,\n  0xGG", 2, 3, "'0xGG' is not a code: 'G' is not a hexadecimal digit"},
        Refused{"1e3", 1, 1, "'1e3' is not a code: 'e' is not a decimal digit"},
        Refused{"0x3FU 0x1FFU", 1, 7, "'0x1FFU' is out of range: codes are 0 to 255"},
        Refused{"{0xFFFFFFC0}", 1, 2,
                "'0xFFFFFFC0' is out of range: codes are 0 to 255 (as a wider register's value, "
                "its low byte is 0xC0)"},
        Refused{"/* \xC2\xB0 */ 077", 1, 9,
                "'077' is octal in C (63) but decimal to most readers (77): write it without "
                "the leading 0, or in hexadecimal"},
        Refused{"08", 1, 1,
                "'08' is no number in C, which reads a leading 0 as octal; as decimal it is 8: "
                "write 8"},
        Refused{"x = -1", 1, 5, "'-1' is not a code: codes are 0 to 255"},
        Refused{"1.5", 1, 1, "'1.5' is not a code: '.' is not a decimal digit"},
        Refused{"/* a\n b */ 7seg", 2, 7, "'7seg' is not a code: 's' is not a decimal digit"}));

// A block comment or docstring left open at the end of one piece is still open at the start of
// the next, so reading line by line is the same as reading whole.
TEST(Scan, CommentsSpanTheLinesFedOneByOne) {
  CodeScanner scanner;
  std::vector<std::uint8_t> codes;
  for (const std::string_view line : {"0x01 /* 0x02", "0x03", "*/ 0x04 '''", "0x05", "''' 0x06"}) {
    ASSERT_FALSE(scanner.Feed(line, codes));
  }
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{0x01, 0x04, 0x06}));
  EXPECT_EQ(scanner.lines(), 5U);
}

}  // namespace
}  // namespace segcode
