// The real segcode-cli: arguments and standard input against what it must write to standard
// output and standard error, and its exit status.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run_program.h"

namespace segcode::cli {
namespace {

struct Case {
  std::vector<std::string> arguments;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

void PrintTo(const Case& c, std::ostream* os) {
  for (const std::string& argument : c.arguments) {
    *os << '[' << argument << "] ";
  }
}

class Program : public testing::TestWithParam<Case> {};

TEST_P(Program, WritesExactlyThis) {
  const Case& c = GetParam();
  const Ran ran = RunProgram(SEGCODE_CLI, c.arguments, c.input);
  EXPECT_EQ(ran.out, c.out);
  EXPECT_EQ(ran.err, c.err);
  EXPECT_EQ(ran.status, c.status);
}

std::string Usage(const std::string& command, const std::string& message) {
  return "segcode-cli: " + message + "\nRun '" + command + " --help' for usage.\n";
}

const std::string kTable0F =
    "/* Wiring, bit 7 to bit 0: dp a b c d e f g (max7219). Common cathode. */\n"
    "const uint8_t segcode_font[16] = {\n"
    "    0x7E, /* 0 */\n    0x30, /* 1 */\n    0x6D, /* 2 */\n    0x79, /* 3 */\n"
    "    0x33, /* 4 */\n    0x5B, /* 5 */\n    0x5F, /* 6 */\n    0x70, /* 7 */\n"
    "    0x7F, /* 8 */\n    0x7B, /* 9 */\n    0x77, /* A */\n    0x1F, /* B */\n"
    "    0x4E, /* C */\n    0x3D, /* D */\n    0x4F, /* E */\n    0x47, /* F */\n"
    "};\n";

INSTANTIATE_TEST_SUITE_P(
    Encode, Program,
    testing::Values(
        Case{{"encode", "0"}, "", "0x3F\n", "", 0},
        Case{{"encode", "-w", "max7219", "0"}, "", "0x7E\n", "", 0},
        Case{{"encode", "--wiring", "a-dp", "0"}, "", "0xFC\n", "", 0},
        Case{{"encode", "--wiring=dp,a,b,c,d,e,f,g", "8."}, "", "0xFF\n", "", 0},
        Case{{"encode", "--anode", "Err"}, "", "0x86 0xAF 0xAF\n", "", 0},
        Case{{"encode", "-12.5"}, "", "0x40 0x06 0xDB 0x6D\n", "", 0},
        Case{{"encode", "12.34", "1..2"}, "", "0x06 0xDB 0x4F 0x66 0x00 0x86 0x80 0x5B\n", "", 0},
        Case{{"encode", "HELP", "-f", "bin"},
             "",
             "0b01110110 0b01111001 0b00111000 0b01110011\n",
             "",
             0},
        Case{{"encode", "-f", "dec", "0", "1"}, "", "63 0 6\n", "", 0},
        Case{{"encode", "-f", "raw", "01"}, "", "\x3F\x06", "", 0},
        Case{{"encode", "--no-tails", "--hooked-seven", "679"}, "", "0x7C 0x27 0x67\n", "", 0},
        Case{{"encode", "--unknown", "blank", "OK"}, "", "0x3F 0x00\n", "", 0},
        Case{{"encode", "--unknown", "minus", "OK."}, "", "0x3F 0xC0\n", "", 0},
        Case{{"encode", "-f", "c", "--name", "hi", "Hi."},
             "",
             "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. */\n"
             "const uint8_t hi[2] = {\n    0x76, /* H */\n    0x90, /* i. */\n};\n",
             "",
             0},
        Case{{"encode", "-f", "python", "--anode", "--unknown", "blank", "1 x"},
             "",
             "# Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common anode.\n"
             "segcode_text = (\n    0xF9,  # 1\n    0xFF,  # space\n    0xFF,  # x (no shape)\n)\n",
             "",
             0},
        // Standard input: one line of codes per line of text.
        Case{{"encode"}, "HELP\n12.5\n\n", "0x76 0x79 0x38 0x73\n0x06 0xDB 0x6D\n\n", "", 0},
        Case{{"encode", "-"}, "a\r\nb", "0x77\n0x7C\n", "", 0},
        Case{{"encode", "-f", "raw"}, "0\n1\n", "\x3F\x06", "", 0},
        Case{{"encode", "-f", "c", "--name", "t"},
             "1\n2\n",
             "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. */\n"
             "const uint8_t t[1] = {\n    0x06, /* 1 */\n};\n"
             "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. */\n"
             "const uint8_t t_2[1] = {\n    0x5B, /* 2 */\n};\n",
             "",
             0},
        Case{{"encode"}, "", "", "", 0},
        Case{{"encode",
              "\xC2\xB0"
              "C"},
             "",
             "0x63 0x39\n",
             "",
             0}));

INSTANTIATE_TEST_SUITE_P(
    EncodeFailures, Program,
    testing::Values(
        // From the arguments nothing is written; from standard input the lines before stay.
        Case{{"encode", "OK"},
             "",
             "",
             "segcode-cli: 'K' (character 2 of the text) has no shape\n",
             1},
        Case{{"encode", "1", "MAX"},
             "",
             "",
             "segcode-cli: 'M' (character 3 of the text) has no shape\n",
             1},
        Case{{"encode"},
             "12\n3x4\n5\n",
             "0x06 0x5B\n",
             "segcode-cli: 'x' (line 2, character 2) has no shape\n",
             1},
        Case{{"encode", "-f", "raw"},
             "1\nK",
             "\x06",
             "segcode-cli: 'K' (line 2, character 1) has no shape\n",
             1},
        Case{{"encode"},
             "1\t2\n",
             "",
             "segcode-cli: U+0009 (line 1, character 2) has no shape\n",
             1},
        Case{{"encode"},
             "1\n2\xFF\n",
             "0x06\n",
             "segcode-cli: byte 0xFF (line 2, byte offset 3) is not UTF-8\n",
             1},
        Case{{"encode", "--unknown", "blank"},
             "1\xC3",
             "",
             "segcode-cli: byte 0xC3 (line 1, byte offset 1) is not UTF-8\n",
             1},
        Case{{"encode", "a\xE9"},
             "",
             "",
             "segcode-cli: byte 0xE9 (byte offset 1 of the text) is not UTF-8\n",
             1}));

INSTANTIATE_TEST_SUITE_P(
    Table, Program,
    testing::Values(
        Case{{"table", "-w", "max7219"}, "", kTable0F, "", 0},
        Case{{"table", "-f", "hex"},
             "",
             "0x3F 0x06 0x5B 0x4F 0x66 0x6D 0x7D 0x07 0x7F 0x6F 0x77 0x7C 0x39 0x5E 0x79 0x71\n",
             "",
             0},
        // The window's common-output lines, byte for byte.
        Case{{"table", "-f", "line"},
             "",
             "\xE5\x85\xB1\xE9\x98\xB4"
             "0-F dp-a "
             "0x3f,0x06,0x5b,0x4f,0x66,0x6d,0x7d,0x07,0x7f,0x6f,0x77,0x7c,0x39,0x5e,0x79,0x71\n",
             "",
             0},
        Case{{"table", "-f", "line", "--anode"},
             "",
             "\xE5\x85\xB1\xE9\x98\xB3"
             "0-F dp-a "
             "0xc0,0xf9,0xa4,0xb0,0x99,0x92,0x82,0xf8,0x80,0x90,0x88,0x83,0xc6,0xa1,0x86,0x8e\n",
             "",
             0},
        Case{{"table", "-f", "line", "-w", "max7219", "HI"},
             "",
             "\xE5\x85\xB1\xE9\x98\xB4"
             "HI max7219 0x37,0x06\n",
             "",
             0},
        Case{
            {"table", "--progmem", "--anode", "--no-tails", "-w", "g,f,e,d,c,b,a,dp", "6"},
            "",
            "/* Wiring, bit 7 to bit 0: g f e d c b a dp. Common anode. 6 and 9 without tails. */\n"
            "const uint8_t segcode_font[1] PROGMEM = {\n    0x07, /* 6 */\n};\n",
            "",
            0},
        Case{{"table", "-f", "python", "--name", "font", " \xC2\xB0"},
             "",
             "# Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode.\n"
             "font = (\n    0x00,  # space\n    0x63,  # \xC2\xB0\n)\n",
             "",
             0},
        Case{{"table", "--all", "-f", "dec", "--hooked-seven"},
             "",
             "63 6 91 79 102 109 125 39 127 111 119 119 124 124 57 88 94 94 121 121 113 113 61 61 "
             "118 116 48 16 30 30 56 56 55 84 63 92 115 115 103 103 80 80 109 109 120 120 62 28 "
             "110 110 91 91 64 8 0 72 34 2 99 57 15\n",
             "",
             0},
        Case{{"table", "0K"}, "", "", "segcode-cli: 'K' (character 2 of CHARS) has no shape\n", 1},
        Case{
            {"table", "1."}, "", "", "segcode-cli: '.' (character 2 of CHARS) has no shape\n", 1}));

INSTANTIATE_TEST_SUITE_P(
    Decode, Program,
    testing::Values(
        Case{{"decode", "0x3F", "0b00000110", "91"},
             "",
             "0x3F\ta b c d e f\t0 O\n0x06\tb c\t1\n0x5B\ta b d e g\t2 Z\n",
             "",
             0},
        Case{{"decode"}, "{0x3F, 0x06};\n", "0x3F\ta b c d e f\t0 O\n0x06\tb c\t1\n", "", 0},
        Case{{"decode", "0x00", "0x80", "0x49", "0x74", "0x77"},
             "",
             "0x00\t\t \n0x80\tdp\t \n0x49\ta d g\t\n0x74\tc e f g\th\n0x77\ta b c e f g\tA\n",
             "",
             0},
        Case{{"decode", "-w", "max7219", "--anode", "0x81"}, "", "0x81\ta b c d e f\t0 O\n", "", 0},
        Case{{"decode", "--art", "0x3F", "0x86", "0x5B"},
             "",
             " _       _\n| |   |  _|\n|_|   |.|_\n"
             "0x3F\ta b c d e f\t0 O\n0x86\tb c dp\t1\n0x5B\ta b d e g\t2 Z\n",
             "",
             0},
        Case{{"decode", "--art", "0x08"}, "", "\n\n _\n0x08\td\t_\n", "", 0},
        // Not a terminal: no art unless asked.
        Case{{"decode", "--no-art", "0x40"}, "", "0x40\tg\t-\n", "", 0},
        Case{{"decode"}, "", "", "", 0}));

INSTANTIATE_TEST_SUITE_P(
    UsageErrors, Program,
    testing::Values(
        Case{{}, "", "", Usage("segcode-cli", "a command is needed: encode, table or decode"), 2},
        Case{{"frobnicate"},
             "",
             "",
             Usage("segcode-cli", "unknown command 'frobnicate' (encode, table, decode)"),
             2},
        Case{{"--frob"}, "", "", Usage("segcode-cli", "unknown option '--frob'"), 2},
        Case{{"encode", "--frob", "1"},
             "",
             "",
             Usage("segcode-cli encode", "unknown option '--frob'"),
             2},
        Case{{"encode", "-w"}, "", "", Usage("segcode-cli encode", "--wiring needs a value"), 2},
        Case{{"encode", "-w", "h,a,b,c,d,e,f,g", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--wiring 'h,a,b,c,d,e,f,g': 'h' is not a segment name (a, b, c, d, e, f, g, "
                   "dp)"),
             2},
        Case{{"table", "-w", "a,b,c,d,e,f,g"},
             "",
             "",
             Usage("segcode-cli table",
                   "--wiring 'a,b,c,d,e,f,g': 7 segment names, not 8: 'dp' "
                   "is missing"),
             2},
        Case{{"decode", "-w", "dp,dp,a,b,c,d,e,f", "0"},
             "",
             "",
             Usage("segcode-cli decode",
                   "--wiring 'dp,dp,a,b,c,d,e,f': 'dp' is given twice, 'g' is missing"),
             2},
        Case{{"encode", "-f", "hexx", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--format 'hexx': not a format (hex, bin, dec, c, python, raw, line)"),
             2},
        Case{{"encode", "-f", "line", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--format 'line': the common-output line is made by 'table' only"),
             2},
        Case{{"encode", "--unknown", "skip", "1"},
             "",
             "",
             Usage("segcode-cli encode", "--unknown 'skip': not a choice (error, blank, minus)"),
             2},
        Case{{"encode", "--progmem", "1"},
             "",
             "",
             Usage("segcode-cli encode", "--progmem: only the c format has PROGMEM"),
             2},
        Case{{"table", "--name", "2x", "-f", "c"},
             "",
             "",
             Usage("segcode-cli table", "--name '2x': not a C or Python name"),
             2},
        Case{{"table", "--all", "012"},
             "",
             "",
             Usage("segcode-cli table", "--all: give either --all or CHARS, not both"),
             2},
        Case{{"table", ""}, "", "", Usage("segcode-cli table", "CHARS is empty"), 2},
        Case{{"table", "01", "23"},
             "",
             "",
             Usage("segcode-cli table", "unexpected argument '23'"),
             2},
        Case{{"decode", "0x3F", "3F"},
             "",
             "",
             Usage("segcode-cli decode",
                   "'3F' is not a code: hexadecimal codes start with 0x, as in 0x3F"),
             2},
        Case{{"decode", "256"},
             "",
             "",
             Usage("segcode-cli decode", "'256' is out of range: codes are 0 to 255"),
             2},
        Case{{"decode"},
             "0x3F, 0x1FF\n",
             "",
             Usage("segcode-cli decode", "'0x1FF' is out of range: codes are 0 to 255"),
             2},
        Case{{"decode", "-1"},
             "",
             "",
             Usage("segcode-cli decode", "'-1' is not a code: codes are 0 to 255"),
             2},
        Case{{"decode", "0x"},
             "",
             "",
             Usage("segcode-cli decode", "'0x' has no digits after its prefix"),
             2},
        Case{{"decode", "--art", "--no-art", "1"},
             "",
             "",
             Usage("segcode-cli decode", "--art excludes --no-art"),
             2}));

TEST(ProgramHelp, EveryCommandHasHelpAndTheProgramAVersion) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                    {"encode", "--help"},
                                                    {"table", "-h"},
                                                    {"decode", "--help"}}) {
    const Ran ran = RunProgram(SEGCODE_CLI, arguments, "");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    EXPECT_NE(ran.out.find("Usage: segcode-cli"), std::string::npos) << ran.out;
    if (arguments.size() == 2) {
      EXPECT_NE(ran.out.find("--wiring"), std::string::npos) << ran.out;
    }
  }
  const Ran version = RunProgram(SEGCODE_CLI, {"--version"}, "");
  EXPECT_EQ(version.out, "segcode-cli " SEGCODE_VERSION "\n");
  EXPECT_EQ(version.status, 0);
}

// A stream far larger than any buffer comes out whole and in order.
TEST(ProgramStreaming, LongInputComesOutWhole) {
  std::string input;
  std::string expected;
  const std::string codes("\x06\xDB\x4F\x66\x00\x76\x79\x38\x73", 9);
  for (int line = 0; line < 40000; ++line) {
    input += "12.34 HELP\n";
    expected += codes;
  }
  input += std::string(200000, '8');
  expected += std::string(200000, '\x7F');
  const Ran ran = RunProgram(SEGCODE_CLI, {"encode", "-f", "raw"}, input);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  EXPECT_TRUE(ran.out == expected) << ran.out.size() << " bytes, not " << expected.size();
}

}  // namespace
}  // namespace segcode::cli
