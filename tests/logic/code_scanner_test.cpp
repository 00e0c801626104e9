// Tables pasted as they stand in firmware: every code comes out in order and nothing else does,
// whether the text comes whole or in pieces of any size; a number that is no code stops the
// reading with its line and column.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/character_tables.h"
#include "codes/code_scanner.h"

namespace segcode {
namespace {

// Checks that a scanner finds the codes in pasted source text and passes over the rest, or stops
// at the first bad token with a message that gives its place. A helper runs a fresh scanner over a
// text, whole or cut in pieces, while a sink gathers the codes, line ends and final error into one
// result. Two parameterised suites compare such results with tables of accepted and refused texts,
// and three further tests cover open comments and very long lines. Since the cuts must not matter,
// the same expectation serves for each way of feeding a text.
struct Scanned {
  std::vector<std::uint8_t> codes;
  // Counts line ends as the scanner reports them, a last line without a newline included.
  std::size_t lines = 0;
  // Stays empty when both feeding and finishing succeed, so comparing it with "" is the check for
  // success.
  std::string error;
};

// Writes through a pointer into the caller's result, which must therefore outlive the sink; both
// helpers declare the result first.
struct Collect final : CodeScanner::Sink {
  explicit Collect(Scanned& into) : scanned(&into) {}
  // The scanner hands over 32-bit values and the cast keeps the low 8 bits: 0x13F would be stored
  // as 0x3F. The rows expect a program word such as 0x063F to arrive as two calls, 0x3F and then
  // 0x06, not as one wide value.
  void OnCode(std::uint32_t code) override {
    scanned->codes.push_back(static_cast<std::uint8_t>(code));
  }
  void OnLineEnd() override { ++scanned->lines; }
  Scanned* scanned;
};

// The text fed whole, or fed in pieces of `size` bytes.
Scanned Scan(std::string_view text, std::size_t size = 0) {
  // Each call builds its own scanner, so no open comment, line count or error carries over from an
  // earlier text.
  CodeScanner scanner(PolarityWords());
  Scanned scanned;
  Collect sink(scanned);
  bool ok = true;
  // 0 stands for the whole text in one call. It needs its own branch because the loop below steps
  // by `size` and would never advance with 0.
  if (size == 0) {
    ok = scanner.Feed(text, sink);
  } else {
    for (std::size_t at = 0; at < text.size() && ok; at += size) {
      // substr() shortens the last piece to what is left: 8 bytes in pieces of 3 are fed as 3, 3
      // and 2.
      ok = scanner.Feed(text.substr(at, size), sink);
    }
  }
  // Finish() is skipped once a Feed() has failed, which keeps the first error. After good feeding
  // it is still needed: a number at the very end could go on in a next piece, and a comment left
  // open is an error only once the text is known to end. Codes gathered before a failure stay in
  // the result.
  if (!ok || !scanner.Finish(sink)) {
    scanned.error = scanner.error();
  }
  return scanned;
}

// The text fed in pieces of random sizes up to `largest` bytes.
Scanned ScanInRandomPieces(std::string_view text, std::size_t largest, std::mt19937& random) {
  CodeScanner scanner(PolarityWords());
  Scanned scanned;
  Collect sink(scanned);
  // The lower bound of 1 makes every round advance. `largest` must be at least 1 too, as the
  // distribution requires its bounds in order.
  std::uniform_int_distribution<std::size_t> sizes(1, largest);
  bool ok = true;
  for (std::size_t at = 0; at < text.size() && ok;) {
    const std::size_t size = sizes(random);
    ok = scanner.Feed(text.substr(at, size), sink);
    at += size;
  }
  if (!ok || !scanner.Finish(sink)) {
    scanned.error = scanner.error();
  }
  return scanned;
}

// The text is a C string, so a row cannot hold a NUL byte: the view made from it would end there.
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
  // Pieces of one byte put a cut between any two bytes, so also inside 0x, a comment marker, a
  // CRLF pair or a UTF-8 character. The line count of the whole text serves as the expected one,
  // which spares each row a number.
  for (const std::size_t size : {1, 2, 7}) {
    const Scanned pieces = Scan(paste.text, size);
    EXPECT_EQ(pieces.codes, paste.codes) << size;
    EXPECT_EQ(pieces.lines, scanned.lines) << size;
  }
}

// Some rows show choices that are easy to undo by mistake. [0] = 0x3F drops the index, but [0x4F]
// * n keeps the number; the 1 of << 1 counts as a code. In a bytes literal plain characters are
// codes, so [ is 0x5B, and \157 is octal for 0x6F, as O'155' is for 0x6D. Literals are split after
// escapes such as \xB4 because a hexadecimal escape takes in every hexadecimal digit that follows,
// here the 0 of 0-F.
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
              {0x3F, 0x06}},
        Paste{"a byte-order mark before the first code",
              "\xEF\xBB\xBF"
              "0x3F, 0x06\n",
              {0x3F, 0x06}},
        Paste{"a byte-order mark's bytes that are no mark", "\xEF\xBB 0x3F\n\xEF\xBB\xBF", {0x3F}},
        Paste{"C99 designated indexes",
              "static const u8 t[] = { [0] = 0x3F, [1]=0x06, [ 2 ] = 0x5B };\n"
              "x = [0x4F] * n, [0x66] == y",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66}},
        Paste{"C++ template arguments",
              "std::array<uint8_t, 2> a{0x3F, 0x06};\n"
              "std::array<std::array<uint8_t, 7>, 10> b = static_cast<uint8_t>(0x5B) << 1",
              {0x3F, 0x06, 0x5B, 1}},
        Paste{"C++ digit separators",
              "{0b1111'0000, 0b1010'0000, 0x3'F, 1'0}",
              {0xF0, 0xA0, 0x3F, 10}},
        Paste{"common-output lines whose codes follow spaces or a comment",
              "\xE5\x85\xB1\xE9\x98\xB4 0x3F, 0x06, 0x5B\n"
              "\xE5\x85\xB1\xE9\x98\xB4"
              "0-F dp-a 0x3f,0x06,0x5b // 0x4F\n"
              "\xE5\x85\xB1\xE9\x98\xB3 dp,g,f,e,d,c,b,a 0xc0 /* 0x4F */\n",
              {0x3F, 0x06, 0x5B, 0x3F, 0x06, 0x5B, 0xC0}},
        Paste{"Python comments that read like a #define",
              "# define the 8 codes\n# define the 7-segment codes\nSEG = [0x3F]  # 1 more\n"
              "#define SEG_1 0x06\n#define SEG_2 (0x5B) /* two */\n",
              {0x3F, 0x06, 0x5B}},
        Paste{"8051 binary", "TABLE: DB 00111111b, 00000110B ; 0 1\n", {0x3F, 0x06}},
        Paste{"a PIC table",
              "TABLE   ADDWF   PCL,1\n"
              "        RETLW   B'00111111'     ; 0\n"
              "        retlw   b'00000110'\n"
              "        RETLW   H'5B'\n"
              "        RETLW   D'79'\n"
              "        RETLW   0x66\n"
              "        RETLW   O'155'\n"
              "SHOW:   MOVWF   PORTB\n"
              "        BSF     STATUS,5\n"
              "        DT      0x7D, 0x07 ; 6 7\n"
              "MORE    DT      0x7F ; 8\n",
              {0x3F, 0x06, 0x5B, 79, 0x66, 0x6D, 0x7D, 0x07, 0x7F}},
        Paste{
            "C declarations named like directives",
            "uint8_t data[2] = {0x3F, 0x06}; uint8_t b = 0x5B;\nint call(int x); int dt = 0x4F;\n",
            {0x3F, 0x06, 0x5B, 0x4F}},
        Paste{"AVR program words",
              "seg: .dw 0x063F, 0x4F5B ; 0 1 2 3\n  .DW $6D66\n  .db 0x7D\n",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D}},
        Paste{"Python bytes literals",
              "SEG = b'\\x3f\\x06[Of\\x6d}\\x07'\nMORE = (B\"\\x7f\\157\", b'', br'\\w')\n",
              {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, '\\', 'w'}},
        Paste{"apostrophes and primes in prose",
              "don't read the display's words: 0x3F, a 5\" 0x06\n",
              {0x3F, 5, 0x06}}));

struct Refused {
  const char* text;
  // The whole message, compared exactly, so a change of wording in the scanner has to be made here
  // too.
  const char* error;
};

class NotACode : public testing::TestWithParam<Refused> {};

TEST_P(NotACode, IsNamedWithItsLineAndColumn) {
  const Refused& row = GetParam();
  EXPECT_EQ(Scan(row.text).error, row.error);
  // The place must count from the start of the text, not of the piece: "0x3F, 3F" is fed as "0x3",
  // "F, " and "3F", and the bad number is still at column 7 though it opens the third piece.
  EXPECT_EQ(Scan(row.text, 3).error, row.error);
}

// Columns count characters, not bytes: the degree sign takes two bytes, yet 077 after its comment
// is at column 9, not 10. What is left unclosed is placed where it opens, and a bad escape in a
// bytes literal at its backslash. The limit depends on the directive: .dw takes values up to
// 0xFFFF, so 0x10000 is the first one refused.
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
                "'7seg' (line 2, column 7) is not a code: 's' is not a decimal digit"},
        Refused{"0b1111'0002",
                "'0b1111'0002' (line 1, column 1) is not a code: '2' is not a binary digit"},
        Refused{"0x3F, \"0x06", "a string (line 1, column 7) is not closed on its line"},
        Refused{"0x3F /* 0x06\n*",
                "a comment (line 1, column 6) is not closed: the text ends inside it"},
        Refused{"x = '''0x3F\n\n",
                "a triple-quoted string (line 1, column 5) is not closed: the text ends inside it"},
        Refused{"  b'\\x3F", "a bytes literal (line 1, column 3) is not closed on its line"},
        Refused{"b'\\x3'",
                "'\\x3' (line 1, column 3) is not a code: \\x takes two hexadecimal digits"},
        Refused{"b'\\777'", "'\\777' (line 1, column 3) is out of range: codes are 0 to 255"},
        Refused{
            "b'\xC2\xB0'",
            "a character that is not ASCII (line 1, column 3) is in a bytes literal, which holds "
            "ASCII only"},
        Refused{"RETLW B'00121111'",
                "'B'00121111'' (line 1, column 7) is not a code: '2' is not a binary digit"},
        Refused{"RETLW H'3F",
                "'H'3F' (line 1, column 7) is not a code: its quote is not closed on its line"},
        Refused{"  .dw 0x10000",
                "'0x10000' (line 1, column 7) is out of range: codes are 0 to 0xFFFF"}));

// A block comment or docstring left open at the end of one line is still open on the next.
TEST(Scan, CommentsSpanLines) {
  const Scanned scanned = Scan("0x01 /* 0x02\n0x03\n*/ 0x04 \'\'\'\n0x05\n\'\'\' 0x06");
  EXPECT_EQ(scanned.error, "");
  EXPECT_EQ(scanned.codes, (std::vector<std::uint8_t>{0x01, 0x04, 0x06}));
  // Four newlines, two of them inside the comment and one inside the docstring, and the last line,
  // which has none.
  EXPECT_EQ(scanned.lines, 5U);
}

// A line longer than the scanner holds at once is read in parts, and nothing is lost at a cut.
TEST(Scan, AVeryLongLineKeepsEveryCode) {
  std::string line;
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 40000; ++i) {
    // Each round adds 20 bytes. As 4096 is 204 * 20 + 16, the first cut falls between the x and
    // the 0 of 0x06, and the second, 12 bytes into a round, between the * and the / that close the
    // comment.
    line += "0x3F, /* 0 */ 0x06,\t";
    expected.insert(expected.end(), {0x3F, 0x06});
  }
  // A bad number at the end shows that the column is kept across all the parts: 40000 * 20 bytes
  // come before it, the tab counting as one column, so it starts at 800001.
  line += "3F";
  const Scanned scanned = Scan(line, 4096);
  EXPECT_EQ(scanned.codes, expected);
  EXPECT_EQ(scanned.error,
            "'3F' (line 1, column 800001) is not a code: hexadecimal codes start with 0x, as in "
            "0x3F");
}

// A line of any length gives the codes its text gives, in pieces of any size: nothing is cut at a
// piece's end or after so many bytes, inside a number, a comment marker or a string.
TEST(Scan, LongLinesGiveWhatTheirTextSays) {
  // One byte short of 65536, so that a two-byte token put after it has its first byte just before
  // that boundary and its second just after.
  const std::string padding(65535, '(');
  struct Long {
    std::string text;
    std::vector<std::uint8_t> codes;
    std::string error;
  };
  // A fixed seed, so a failing run can be repeated with the same cuts on the same standard
  // library.
  std::mt19937 random(7);
  // A cut at 65536 would split 12 into 1 and 2, part the / from the * so that 0x3F looked like a
  // code, or break 3F. The row with five bytes less padding puts that boundary between the 0 and
  // the x inside a string. The row that opens with a comment keeps it open across the boundary
  // instead.
  for (const Long& c : {
           Long{padding + "12" + std::string(10, '('), {0x0C}, ""},
           Long{padding + "/* 0x3F */ 0x06", {0x06}, ""},
           Long{"/* " + padding + "*/ 0x06\n0x5B", {0x06, 0x5B}, ""},
           Long{padding.substr(5) + "\"abc 0x3F\" 0x06", {0x06}, ""},
           Long{padding + "3F",
                {},
                "'3F' (line 1, column 65536) is not a code: hexadecimal codes start with 0x, as "
                "in 0x3F"},
       }) {
    // 65536 and 4096, which divides it, cut exactly at the boundary the rows are built around;
    // 40000 cuts elsewhere, and 0 feeds the text whole.
    for (const std::size_t size : {0, 1, 4096, 40000, 65536}) {
      const Scanned scanned = Scan(c.text, size);
      EXPECT_EQ(scanned.codes, c.codes) << size;
      EXPECT_EQ(scanned.error, c.error) << size;
    }
    for (int i = 0; i < 8; ++i) {
      // The limit is above the length of these texts, so a first piece may also hold a whole one.
      const Scanned scanned = ScanInRandomPieces(c.text, 70000, random);
      EXPECT_EQ(scanned.codes, c.codes);
      EXPECT_EQ(scanned.error, c.error);
    }
  }
}

}  // namespace
}  // namespace segcode
