// Codes read from text and from pasted lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/character_tables.h"
#include "codes/code_scanner.h"
#include "codes/code_text.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

TEST(ParseCode, AcceptsTheThreeNotationsFrom0To255) {
  struct Case {
    const char* text;
    unsigned code;
  };
  for (const Case& c :
       {Case{"0x3F", 0x3F}, Case{"0X3f", 0x3F}, Case{"0x00", 0}, Case{"0xff", 255},
        Case{"0x0FF", 255}, Case{"0b00111111", 63}, Case{"0B1", 1}, Case{"0b11111111", 255},
        Case{"63", 63}, Case{"0", 0}, Case{"255", 255}, Case{"007", 7}}) {
    const Expected<std::uint8_t> code = ParseCode(c.text);
    ASSERT_TRUE(code.ok()) << c.text << ": " << code.error();
    EXPECT_EQ(*code, c.code) << c.text;
  }
}

TEST(ParseCode, ErrorsQuoteTheTextAndSayWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"3F", "'3F' is not a code: hexadecimal codes start with 0x, as in 0x3F"},
           Case{"256", "'256' is out of range: codes are 0 to 255"},
           Case{"0x1FF", "'0x1FF' is out of range: codes are 0 to 255"},
           Case{"0b100000000", "'0b100000000' is out of range: codes are 0 to 255"},
           Case{"99999999999999999999",
                "'99999999999999999999' is out of range: codes are 0 to 255"},
           Case{"-1", "'-1' is not a code: codes are 0 to 255"},
           Case{"0x", "'0x' has no digits after its prefix"},
           Case{"0b", "'0b' has no digits after its prefix"},
           Case{"0xG1", "'0xG1' is not a code: 'G' is not a hexadecimal digit"},
           Case{"0b102", "'0b102' is not a code: '2' is not a binary digit"},
           Case{"1.5", "'1.5' is not a code: '.' is not a decimal digit"},
           Case{"+3", "'+3' is not a code: '+' is not a decimal digit"},
           Case{"", "an empty text is not a code"},
           // No hint for what is no hexadecimal code either.
           Case{"B01111110", "'B01111110' is not a code: 'B' is not a decimal digit"},
           Case{"font", "'font' is not a code: 'f' is not a decimal digit"},
           Case{"1e3", "'1e3' is not a code: 'e' is not a decimal digit"},
           // A byte read from a 16- or 32-bit register.
           Case{"0xFFFFFFC0",
                "'0xFFFFFFC0' is out of range: codes are 0 to 255 (as a wider register's value, "
                "its low byte is 0xC0)"},
           Case{"0x0100",
                "'0x0100' is out of range: codes are 0 to 255 (as a wider register's value, its "
                "low byte is 0x00)"},
       }) {
    const Expected<std::uint8_t> code = ParseCode(c.text);
    ASSERT_FALSE(code.ok()) << c.text;
    EXPECT_EQ(code.error(), c.error);
  }
}

// A scanner of a stream: the same codes whatever the pieces, a line end for every line, and the
// place of a bad code as its line and column in characters.
struct Scanned final : CodeScanner::Sink {
  std::vector<unsigned> codes;
  std::size_t lines = 0;
  void OnCode(std::uint32_t code) override { codes.push_back(code); }
  void OnLineEnd() override { ++lines; }
};

TEST(CodeScanner, ReadsTheSameCodesInAnyPieces) {
  const std::string text = "{0x3F, 0b00000110,\r\n  91};\n\n63";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    CodeScanner scanner(PolarityWords());
    Scanned scanned;
    ASSERT_TRUE(scanner.Feed(text.substr(0, cut), scanned) &&
                scanner.Feed(text.substr(cut), scanned) && scanner.Finish(scanned))
        << scanner.error();
    EXPECT_EQ(scanned.codes, (std::vector<unsigned>{0x3F, 0x06, 91, 63})) << cut;
    EXPECT_EQ(scanned.lines, 4U) << cut;
  }
}

TEST(CodeScanner, NamesTheLineAndColumnOfATextThatIsNoCode) {
  struct Case {
    std::string text;
    std::string error;
  };
  for (const Case& c : {
           Case{"0x3F\n  0x06 3F",
                "'3F' (line 2, column 8) is not a code: hexadecimal codes "
                "start with 0x, as in 0x3F"},
           // Columns count characters: the degree sign, a word passed over, is one.
           Case{"\xC2\xB0 0x1FF", "'0x1FF' (line 1, column 3) is out of range: codes are 0 to 255"},
           Case{"0x3F \xC2\xB0\xC2\xB0 0x1FF",
                "'0x1FF' (line 1, column 9) is out of range: codes are 0 to 255"},
           Case{"0x3F 1\xC2\xB0",
                "'1\xC2\xB0' (line 1, column 6) is not a code: '\xC2\xB0' is not a decimal "
                "digit"},
           Case{"1\n\n\t0x1FF", "'0x1FF' (line 3, column 2) is out of range: codes are 0 to 255"},
           Case{"0b" + std::string(70, '1'),
                "'0b11111111111111...' (line 1, column 1) is not a code: 72 bytes long"},
       }) {
    for (const std::size_t cut : {std::size_t{0}, c.text.size() / 2, c.text.size()}) {
      CodeScanner scanner(PolarityWords());
      Scanned scanned;
      EXPECT_FALSE(scanner.Feed(c.text.substr(0, cut), scanned) &&
                   scanner.Feed(c.text.substr(cut), scanned) && scanner.Finish(scanned));
      EXPECT_EQ(scanner.error(), c.error) << c.text << " cut at " << cut;
    }
  }
}

// What a message quotes stays one line of valid UTF-8: printable characters as they are, others
// as U+XXXX, bytes that are not UTF-8 as \xNN, each byte of a broken sequence on its own.
TEST(Quoted, EscapesWhatCouldBreakTheLineOrTheTerminal) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  for (const Case& c : {
           Case{"max7219", "'max7219'"},
           Case{"dp,\xC2\xB0 \xE5\x85\xB1", "'dp,\xC2\xB0 \xE5\x85\xB1'"},
           Case{"a\nb\rc\td", "'aU+000AbU+000DcU+0009d'"},
           Case{std::string("a\0b", 3), "'aU+0000b'"},
           Case{"\x1B[2J\x7F", "'U+001B[2JU+007F'"},
           // C1 controls, a line separator and a right-to-left override.
           Case{"\xC2\x9B"
                "31m\xE2\x80\xA8\xE2\x80\xAE",
                "'U+009B31mU+2028U+202E'"},
           Case{"\xF0\x9F\x98\x80", "'\xF0\x9F\x98\x80'"},
           // Format characters, at the edges of their ranges: the soft hyphen between two
           // printable neighbours, joiners and marks, the byte-order mark, Egyptian format
           // controls and the tags, the last one just before a printable character.
           Case{"\u00AC\u00AD\u00AE", "'\u00ACU+00AD\u00AE'"},
           Case{"\u200A\u200B\u200D\u200F\u2010", "'\u200AU+200BU+200DU+200F\u2010'"},
           Case{"\u2027\u2029\u202F\u2065\u2066", "'\u2027U+2029\u202F\u2065U+2066'"},
           Case{"\uFEFF\uFFF9\uFFFC", "'U+FEFFU+FFF9\uFFFC'"},
           Case{"\U0001342F\U00013430\U0001343F\U00013440", "'\U0001342FU+13430U+1343F\U00013440'"},
           Case{"\U000E0001\U000E007F\U000E0080", "'U+E0001U+E007F\U000E0080'"},
           // Cut short, then a character that starts anew; overlong; a surrogate; beyond U+10FFFF.
           Case{"\xC3"
                "A\xE2\x82",
                "'\\xC3A\\xE2\\x82'"},
           Case{"\xC0\xAF", "'\\xC0\\xAF'"},
           Case{"\xED\xA0\x80", "'\\xED\\xA0\\x80'"},
           Case{"\xF4\x90\x80\x80", "'\\xF4\\x90\\x80\\x80'"},
       }) {
    EXPECT_EQ(Quoted(c.text), c.quoted);
  }
}

}  // namespace
}  // namespace segcode
