// Codes read from text and from pasted lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_text.h"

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

TEST(SplitCodeList, TakesAPastedInitializer) {
  struct Case {
    const char* list;
    std::vector<std::string_view> pieces;
  };
  for (const Case& c : {Case{"{0x3F, 0x06};", {"0x3F", "0x06"}}, Case{" 1 2\t3\n", {"1", "2", "3"}},
                        Case{"{\n  0x3F,\r\n  0x06,\n};\n", {"0x3F", "0x06"}},
                        Case{"0x3F;;0x06,,", {"0x3F", "0x06"}}, Case{"", {}}, Case{" ,;{} ", {}},
                        Case{"(0x3F)", {"(0x3F)"}}}) {
    EXPECT_EQ(SplitCodeList(c.list), c.pieces) << c.list;
  }
}

}  // namespace
}  // namespace segcode
