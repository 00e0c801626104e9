// The real segcode-cli: arguments and standard input against what it must write to standard
// output and standard error, and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "run_program.h"

namespace segcode::cli {
namespace {

// One run of the program and everything it must give back. Rows are filled by position, so a field
// added or moved here changes what each Case row below means, and since out and err are both plain
// strings, swapping them would still compile. An expected string with a zero byte inside needs
// std::string with an explicit length, because a bare literal is converted only up to its first
// zero: std::string("\xF7\x00\x8F\x12", 4) keeps four bytes, the literal alone would keep one.
struct Case {
  // The words after the program's name, already split, so a space, a quote or a line feed inside
  // an element belongs to that one argument. An empty element is an argument of no characters,
  // which is what the "is empty" refusals are about, while {} is a run with no arguments at all.
  std::vector<std::string> arguments;
  // Rows that give their text or codes as arguments leave this empty. With no such argument, empty
  // input is a case of its own: encode, decode and convert then write nothing and succeed, while
  // detect refuses.
  std::string input;
  // Compared byte for byte, the last line feed included. The raw format writes no line feed of its
  // own, so its rows end at the last code.
  std::string out;
  // Success does not imply that this is empty: detect exits with 0 and still writes notes here
  // when it reads a table whose C is drawn as c.
  std::string err;
  // 0 when the work was done, 1 when the text, the codes or the table could not be handled, 2 when
  // the command line itself was refused. The same slip can be either one: 3F as an argument of
  // decode gives 2, but 3F on its standard input gives 1.
  int status;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing row; without it the report would fall back to the object's raw bytes. The brackets keep
// empty arguments and inner spaces visible: {"encode", "--dp", "", "1"} prints as [encode] [--dp]
// [] [1]. Standard input is not printed, so rows that differ only there, such as the many
// {"decode"} ones, look alike and have to be told apart by their index.
void PrintTo(const Case& c, std::ostream* os) {
  for (const std::string& argument : c.arguments) {
    *os << '[' << argument << "] ";
  }
}

// Carries no state, so rows cannot influence one another. It is a named class so that many suites
// can share the single test body below, each adding its own prefix: the third row of the Decode
// suite runs as Decode/Program.WritesExactlyThis/2, counted from 0. Inserting a row therefore
// renumbers those after it.
class Program : public testing::TestWithParam<Case> {};

// To cover a new behavior, add a row to a suite rather than a new body here, as long as the
// behavior shows in one run's output and status.
TEST_P(Program, WritesExactlyThis) {
  const Case& c = GetParam();
  // Some rows hold bytes that are not UTF-8, such as "a\xE9", which not every system can hand to a
  // program unchanged. There the program would see other bytes and the expected message would be
  // wrong for a reason that is not the program's, so the row is skipped before anything is
  // started.
  if (!ArgumentsPassUnchanged(c.arguments)) {
    GTEST_SKIP() << "this system cannot pass these arguments byte for byte";
  }
  const Ran ran = RunProgram(SEGCODE_CLI, c.arguments, c.input);
  // These checks do not stop at the first mismatch. When a run fails unexpectedly, the output is
  // wrong and the reason stands in err, so the report should show all three values together.
  EXPECT_EQ(ran.out, c.out);
  EXPECT_EQ(ran.err, c.err);
  EXPECT_EQ(ran.status, c.status);
}

// Builds the ending that a refused command line has in common. The first line begins with the bare
// program name even when a command was recognized; only the hint names the command.
// Usage("segcode-cli encode", "--dp is empty") gives "segcode-cli: --dp is empty", then "Run
// 'segcode-cli encode --help' for usage.", each with its line feed. Pass plain "segcode-cli" when
// no command was recognized. Data errors, those with status 1, have no hint and must not go
// through here.
std::string Usage(const std::string& command, const std::string& message) {
  return "segcode-cli: " + message + "\nRun '" + command + " --help' for usage.\n";
}

// The default characters and the default array name, in a wiring whose order differs from dp-a, so
// a table that ignored -w would fail on its first entry. Bit 6 is a and bit 0 is g here: 0x7E sets
// bits 6 to 1, which is a to f and so the digit 0, and 0x30 sets bits 5 and 4, b and c, the digit
// 1.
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
        // A code that is the line-feed byte goes out as that one byte.
        Case{{"encode", "-f", "raw", "-w", "a,d,e,f,b,g,c,dp", "1"}, "", "\x0A", "", 0},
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
        Case{{"encode", "-f", "raw"}, "0\r\n1\r\n", "\x3F\x06", "", 0},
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
        // Ctrl+Z in piped input is a character like any other, not the end of the input.
        Case{{"encode"},
             "1\x1A"
             "2\n",
             "",
             "segcode-cli: U+001A (line 1, character 2) has no shape\n",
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

// The PROGMEM row combines three options in a single code. A 6 without its tail lights c, d, e, f
// and g; with g at bit 7 down to dp at bit 0 that is 0xF8, and common anode inverts it to 0x07.
// The line format writes its hexadecimal digits in lower case and separates codes by commas,
// unlike hex. CHARS names characters to draw and not text to show, so a point, which encode would
// fold into the digit before it, is refused here.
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
        Case{{"table", "1."}, "", "", "segcode-cli: '.' (character 2 of CHARS) has no shape\n", 1},
        Case{{"table",
              "1\xFF"
              "2"},
             "",
             "",
             "segcode-cli: byte 0xFF (byte offset 1 of CHARS) is not UTF-8\n",
             1}));

// An output line has three fields split by tabs: the code, its lit segments, the characters it may
// be. 0x49 lights a, d and g, which is no character, so its last field is empty, while 0x00 is a
// space and its last field holds one. The point is left out when a character is looked up, so 0x86
// is still 1. The code is printed as it was given: on common anode 0x81 stays 0x81, although its
// segments come from the inverse 0x7E. In a drawing a digit takes three columns and one more for
// its point, and trailing spaces are cut.
INSTANTIATE_TEST_SUITE_P(
    Decode, Program,
    testing::Values(
        Case{{"decode", "0x3F", "0b00000110", "91"},
             "",
             "0x3F\ta b c d e f\t0 O\n0x06\tb c\t1\n0x5B\ta b d e g\t2 Z\n",
             "",
             0},
        Case{{"decode"}, "{0x3F, 0x06};\n", "0x3F\ta b c d e f\t0 O\n0x06\tb c\t1\n", "", 0},
        Case{{"decode"}, "0x3F,\r\n0x06\r\n", "0x3F\ta b c d e f\t0 O\n0x06\tb c\t1\n", "", 0},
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

// Codes on standard input are streamed: each line's output goes out as its input is read, and a
// bad code is a data error at its line and column that keeps the lines before it.
INSTANTIATE_TEST_SUITE_P(
    StreamedCodes, Program,
    testing::Values(
        Case{{"decode"},
             "0x3F, 0x1FF\n",
             "0x3F\ta b c d e f\t0 O\n",
             "segcode-cli: '0x1FF' (line 1, column 7) is out of range: codes are 0 to 255\n",
             1},
        Case{{"decode"},
             "0x3F\n\t0x06 3F\n",
             "0x3F\ta b c d e f\t0 O\n0x06\tb c\t1\n",
             "segcode-cli: '3F' (line 2, column 7) is not a code: hexadecimal codes start with 0x, "
             "as in 0x3F\n",
             1},
        // Each line of the drawing is that of a line of input; no input, no drawing.
        Case{{"decode", "--art"}, "", "", "", 0},
        Case{{"decode", "--art"},
             "\n{\n",
             "",
             "segcode-cli: standard input: no code in 2 lines: codes are numbers such as 0x3F, "
             "0b00111111 or 63\n",
             1},
        Case{{"decode", "--art"},
             "0x06 0x86\n0x5B\n",
             "\n  |   |\n  |   |.\n0x06\tb c\t1\n0x86\tb c dp\t1\n _\n _|\n|_\n0x5B\ta b d e g\t2 "
             "Z\n",
             "",
             0},
        Case{{"convert", "--from", "dp-a", "--to", "a-dp", "--to-anode"},
             "{0x3F, 0x06,\n 0x5B};\n",
             "0x03 0x9F\n0x25\n",
             "",
             0},
        Case{{"convert", "--from", "dp-a", "--to", "a-dp", "-f", "c", "--name", "t"},
             "{0x3F, 0x06,\n 0x5B};\n",
             "/* Wiring, bit 7 to bit 0: a b c d e f g dp (a-dp). Common cathode. */\n"
             "const uint8_t t[3] = {\n    0xFC, /* 0 O */\n    0x60, /* 1 */\n    0xDA, /* 2 Z */\n"
             "};\n",
             "",
             0},
        Case{{"convert", "--from", "dp-a", "--to", "a-dp"},
             "0x3F\n0x06 3F\n",
             "0xFC\n",
             "segcode-cli: '3F' (line 2, column 6) is not a code: hexadecimal codes start with 0x, "
             "as in 0x3F\n",
             1},
        // A code longer than any code is named by its start.
        Case{
            {"decode"},
            "0x" + std::string(100, '0') + "3F\n",
            "",
            "segcode-cli: '0x00000000000000...' (line 1, column 1) is not a code: 104 bytes long\n",
            1},
        // detect holds the table, so it takes no more than it states.
        Case{{"detect"},
             [] {
               // Built by a lambda called on the spot, because a row takes a finished string and a
               // table this long would be unreadable as a literal.
               std::string codes;
               // 1025 is one more than detect accepts, the smallest table that has to be refused.
               // All the codes are valid, so the count alone can cause the error, and a limit
               // moved by one in the program would show here.
               for (int i = 0; i < 1025; ++i) {
                 codes += "0x3F\n";
               }
               return codes;
             }(),
             "",
             "segcode-cli: more than 1024 codes: detect takes one table of at most 1024\n",
             1},
        // From the arguments nothing is written when a line fails, and the place is the text's.
        Case{{"encode", "1\n2"}, "", "0x06\n0x5B\n", "", 0},
        Case{{"encode", "1\n2\nK"},
             "",
             "",
             "segcode-cli: 'K' (line 3, character 1 of the text) has no shape\n",
             1},
        Case{{"encode", "-f", "python", "--reverse", "1\n2x"},
             "",
             "",
             "segcode-cli: 'x' (line 2, character 2 of the text) has no shape\n",
             1},
        // The same for wide digits, whose codes of many lines would otherwise start going out
        // before the failing one.
        Case{{"encode", "--segments", "14", "A\nA\xE2\x82\xAC"},
             "",
             "",
             "segcode-cli: U+20AC (line 2, character 2 of the text) has no shape\n",
             1},
        Case{{"encode", "--segments", "16", "-f", "c",
              [] {
                // The text goes in as one argument with line feeds inside, not as standard input,
                // since the rule under test is that text given as an argument is written whole or
                // not at all.
                std::string lines;
                // 5000 good lines stand before the bad one, far more than the two lines of the
                // 14-segment row above, so output sent in pieces would already have left the
                // program when the error is found. The row expects an empty standard output all
                // the same.
                for (int i = 0; i < 5000; ++i) {
                  lines += "A\n";
                }
                return lines + "A\xE2\x82\xAC";
              }()},
             "",
             "",
             "segcode-cli: U+20AC (line 5001, character 2 of the text) has no shape\n",
             1}));

// The decoded line of 0x3F in dp-a. Both 0 and O are listed because they light the same segments,
// so a change in the order or choice of candidates shows in every row that uses this constant.
const std::string k3F = "0x3F\ta b c d e f\t0 O\n";
// Mostly used as k3F + k06, the two lines in input order. The row with .dw 0x063F expects the same
// order, since a 16-bit word in an assembler listing stands for two codes with the low byte first.
const std::string k06 = "0x06\tb c\t1\n";
// Starts with a colon because the rows put it straight after the place where no code was found,
// which is either an argument quoted in full or a count of lines. It has no usage hint: text
// without any code is a data error with status 1, even when it came as an argument.
const std::string kNoCode = ": codes are numbers such as 0x3F, 0b00111111 or 63\n";

// Pasted text is read as its language reads it, however long its lines and however it comes: a
// mark of UTF-8, indexes, template arguments, separators, the common-output heading, comments
// and the assemblers' forms. A text with no code, or one that leaves a comment open, is an error.
INSTANTIATE_TEST_SUITE_P(
    PastedText, Program,
    testing::Values(
        Case{{"decode"},
             "\xEF\xBB\xBF"
             "0x3F, 0x06\n",
             k3F + k06,
             "",
             0},
        Case{{"encode"},
             "\xEF\xBB\xBF"
             "12\n",
             "0x06 0x5B\n",
             "",
             0},
        Case{{"decode", "static const u8 t[] = { [0] = 0x3F, [1] = 0x06 };"}, "", k3F + k06, "", 0},
        Case{{"decode", "std::array<uint8_t, 2> a{0x3F, 0x06};"}, "", k3F + k06, "", 0},
        Case{{"decode", "{0b1111'0000, 0b1010'0000}"},
             "",
             "0xF0\te f g dp\t\n0xA0\tf dp\t\n",
             "",
             0},
        Case{{"decode"},
             "\xE5\x85\xB1\xE9\x98\xB4 0x3F, 0x06\n"
             "\xE5\x85\xB1\xE9\x98\xB4"
             "0-F dp-a 0x3f // 0x4F\n",
             k3F + k06 + k3F,
             "",
             0},
        Case{{"decode"}, "# define the 8 codes\nSEG = [0x3F]\n", k3F, "", 0},
        Case{{"decode"}, "TABLE DB 00111111b ; 0\n", k3F, "", 0},
        Case{{"decode"}, "TABLE ADDWF PCL,1\n      RETLW B'00111111' ; 0\n", k3F, "", 0},
        Case{{"decode", ".dw 0x063F"}, "", k3F + k06, "", 0},
        Case{{"decode", "b'\\x3F\\x06'"}, "", k3F + k06, "", 0},
        Case{{"decode", std::string(65535, '(') + "12" + std::string(10, '(')},
             "",
             "0x0C\tc d\t\n",
             "",
             0},
        // Read from a file 64 KiB at a time, the "*/" is cut between two reads.
        Case{{"decode"},
             "/* " + std::string(65535, '(') + "*/ 0x06 " + std::string(70000, '(') + "\n",
             k06,
             "",
             0},
        Case{{"decode"},
             "0x3F /* 0x06\n",
             k3F,
             "segcode-cli: a comment (line 1, column 6) is not closed: the text ends inside it\n",
             1},
        Case{{"decode"},
             "\"\"\"Codes\n0x3F\n",
             "",
             "segcode-cli: a triple-quoted string (line 1, column 1) is not closed: the text ends "
             "inside it\n",
             1},
        Case{{"decode", "0x3F, \"0x06"},
             "",
             "",
             Usage("segcode-cli decode", "a string (CODE 1, column 7) is not closed on its line"),
             2},
        Case{{"decode", "\xEF\xBC\x91"},
             "",
             "",
             "segcode-cli: CODE: no code in '\xEF\xBC\x91'" + kNoCode,
             1},
        Case{{"decode", "hello"}, "", "", "segcode-cli: CODE: no code in 'hello'" + kNoCode, 1},
        Case{{"detect", "hello"}, "", "", "segcode-cli: CODE: no code in 'hello'" + kNoCode, 1},
        Case{{"decode"},
             "hello\n",
             "",
             "segcode-cli: standard input: no code in 1 line" + kNoCode,
             1},
        Case{{"convert", "--from", "dp-a", "--to", "max7219"},
             "/* none */\n\n",
             "",
             "segcode-cli: standard input: no code in 2 lines" + kNoCode,
             1}));

// After "--" every word is a text or a code; an option's value is never taken from the next word
// when "=" is left empty; a name is one the output's language can take.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Program,
    testing::Values(
        Case{{"encode", "--", "-Err"}, "", "0x40 0x79 0x50 0x50\n", "", 0},
        Case{{"encode", "-w", "max7219", "--", "-", "--anode"},
             "",
             "0x01 0x00 0x01 0x01 0x77 0x15 0x1D 0x3D 0x4F\n",
             "",
             0},
        Case{{"table", "-f", "hex", "--", "-_"}, "", "0x40 0x08\n", "", 0},
        Case{{"decode", "--", "0x40"}, "", "0x40\tg\t-\n", "", 0},
        Case{{"encode", "--wiring=", "8"},
             "",
             "",
             Usage("segcode-cli encode", "--wiring needs a value after '='"),
             2},
        Case{{"convert", "--from=", "dp-a", "--to", "a-dp", "0"},
             "",
             "",
             Usage("segcode-cli convert", "--from needs a value after '='"),
             2},
        Case{{"table", "--name", "int"},
             "",
             "",
             Usage("segcode-cli table", "--name 'int': a keyword of C and C++"),
             2},
        Case{{"table", "--name", "class", "-f", "python"},
             "",
             "",
             Usage("segcode-cli table", "--name 'class': a keyword of Python"),
             2},
        Case{{"encode", "-f", "c", "--name", "new", "1"},
             "",
             "",
             Usage("segcode-cli encode", "--name 'new': a keyword of C++"),
             2},
        Case{{"encode", "-f", "python", "--name", "None", "1"},
             "",
             "",
             Usage("segcode-cli encode", "--name 'None': a keyword of Python"),
             2},
        Case{{"table", "--name", "uint8_t"},
             "",
             "",
             Usage("segcode-cli table", "--name 'uint8_t': the type of the C array's codes"),
             2},
        Case{{"table", "--name", "main"},
             "",
             "",
             Usage("segcode-cli table", "--name 'main': the name of the program's entry point"),
             2},
        Case{{"table", "--name", "_Digits"},
             "",
             "",
             Usage("segcode-cli table",
                   "--name '_Digits': reserved in C and C++ (it starts with _ and a capital letter "
                   "or a second _)"),
             2},
        // A name that is a keyword in the other language only is fine.
        Case{{"encode", "-f", "python", "--name", "int", "1"},
             "",
             "# Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode.\n"
             "int = (\n    0x06,  # 1\n)\n",
             "",
             0},
        Case{{"encode", "--name", "digits", "1"},
             "",
             "",
             Usage("segcode-cli encode", "--name: only the c and python formats have a name"),
             2},
        Case{{"table", "-f", "line", "--name", "digits"},
             "",
             "",
             Usage("segcode-cli table", "--name: only the c and python formats have a name"),
             2},
        Case{{"convert", "--from", "dp-a", "--to", "a-dp", "-f", "raw", "--name", "x", "0"},
             "",
             "",
             Usage("segcode-cli convert", "--name: only the c and python formats have a name"),
             2}));

// Every option's value as typed: an empty one is refused rather than read as the option not
// given, and a count is decimal digits within its type, not what C's strtoull makes of "-1",
// "0x10", "010" or a number too large for it.
INSTANTIATE_TEST_SUITE_P(
    OptionValues, Program,
    testing::Values(
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--frames", "-1"},
             "",
             "",
             Usage("segcode-cli animate", "--frames: '-1' is not a number: digits 0 to 9 only"),
             2},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--frames", "18446744073709551616"},
             "",
             "",
             Usage("segcode-cli animate",
                   "--frames: '18446744073709551616' is more than 18446744073709551615"),
             2},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--frames", "0x2"},
             "",
             "",
             Usage("segcode-cli animate", "--frames: '0x2' is not a number: digits 0 to 9 only"),
             2},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--frames", " 2"},
             "",
             "",
             Usage("segcode-cli animate", "--frames: ' 2' is not a number: digits 0 to 9 only"),
             2},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--frames", ""},
             "",
             "",
             Usage("segcode-cli animate", "--frames is empty"),
             2},
        // Leading zeros are decimal still.
        Case{{"animate", "-b", "digits=1", "--spinner", "--frames", "010"},
             "",
             "0x01\n0x02\n0x04\n0x08\n0x10\n0x20\n0x01\n0x02\n0x04\n0x08\n",
             "",
             0},
        Case{
            {"animate", "-b", "digits=1", "--spinner", "--frames", "1", "--step-ms", "0100", "-f",
             "python"},
            "",
            "# Board: digits=1 bytes=1 offsets=0. Wiring, bit 7 to bit 0: dp g f e d c b a. Common "
            "cathode.\nsegcode_frames_STEP_MS = 100\nsegcode_frames = (\n    (0x01,),\n)\n",
            "",
            0},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--step-ms", "4294967296"},
             "",
             "",
             Usage("segcode-cli animate", "--step-ms: '4294967296' is more than 4294967295"),
             2},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--step-ms", ""},
             "",
             "",
             Usage("segcode-cli animate", "--step-ms is empty"),
             2},
        Case{{"frame", "-b", "tm1638", "--leds", "", "1"},
             "",
             "",
             Usage("segcode-cli frame", "--leds is empty"),
             2},
        Case{{"frame", "-b", "tm1637-4", "--digits", "", "1"},
             "",
             "",
             Usage("segcode-cli frame", "--digits is empty"),
             2},
        Case{{"encode", "--dp", "", "1"}, "", "", Usage("segcode-cli encode", "--dp is empty"), 2},
        Case{{"encode", "--segments", "14", "--dp", "", "1"},
             "",
             "",
             Usage("segcode-cli encode", "--dp is empty"),
             2},
        Case{{"table", "--dp", ""}, "", "", Usage("segcode-cli table", "--dp is empty"), 2},
        Case{{"decode", "--dp", "", "0x01"},
             "",
             "",
             Usage("segcode-cli decode", "--dp is empty"),
             2},
        Case{{"decode", "-f", "", "0x01"},
             "",
             "",
             Usage("segcode-cli decode", "--format is empty"),
             2},
        Case{{"detect", "-f", "", "0x3F"},
             "",
             "",
             Usage("segcode-cli detect", "--format is empty"),
             2},
        Case{{"convert", "--from", "dp-a", "--to", "", "0x3F"},
             "",
             "",
             Usage("segcode-cli convert", "--to is empty"),
             2},
        // Given twice, the empty one is refused too.
        Case{{"encode", "--shape", "", "--shape", "I=b c", "I"},
             "",
             "",
             Usage("segcode-cli encode", "--shape is empty"),
             2}));

// Whatever the user gave, an error is one line of valid UTF-8: printable characters as they are,
// others as U+XXXX, bytes that are not UTF-8 as \xNN.
INSTANTIATE_TEST_SUITE_P(
    QuotedInMessages, Program,
    testing::Values(
        Case{{"encode", "-w", "dp,\na", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--wiring 'dp,U+000Aa': 'U+000Aa' is not a segment name (a, b, c, d, e, f, g, "
                   "dp)"),
             2},
        Case{{"encode", "-w", "\xC3", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--wiring '\\xC3': '\\xC3' is neither a preset (dp-a, a-dp, max7219) nor eight "
                   "comma-separated segment names"),
             2},
        Case{{"encode", "--unknown", "\x1B[2J\r", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--unknown 'U+001B[2JU+000D': not a choice (error, blank, minus)"),
             2},
        Case{{"table", "-f", "c", "--name", std::string("a\xE2\x80\xAE") + "b"},
             "",
             "",
             Usage("segcode-cli table", "--name 'aU+202Eb': not a C or Python name"),
             2},
        Case{{"decode", "0x\xC3\xA9"},
             "",
             "",
             Usage("segcode-cli decode",
                   "'0x\xC3\xA9' is not a code: '\xC3\xA9' is not a hexadecimal digit"),
             2},
        Case{{"decode", "0x\xC3"},
             "",
             "",
             Usage("segcode-cli decode",
                   "'0x\\xC3' is not a code: '\\xC3' is not a hexadecimal digit"),
             2},
        Case{{"decode"},
             std::string("0x3\0F\n", 6),
             "",
             "segcode-cli: '0x3U+0000F' (line 1, column 1) is not a code: 'U+0000' is not a "
             "hexadecimal digit\n",
             1},
        Case{{"frob\xC2\x9B"
              "31m"},
             "",
             "",
             Usage("segcode-cli",
                   "unknown command 'frobU+009B31m' (encode, table, decode, detect, "
                   "convert, frame, animate)"),
             2},
        Case{{"encode", "-f", "\xF0\x9F\x98\x80\xF0\x9F", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--format '\xF0\x9F\x98\x80\\xF0\\x9F': not a format (hex, bin, dec, c, python, "
                   "raw)"),
             2}));

// The kernel's seven-segment map with only ESC lit, as the digits of 0; and its fourteen-segment
// map the same.
std::string MapWithEscape() {
  // The seven-segment map has one byte for each ASCII code, 128 in all, and a file of another size
  // is refused. Zero bytes light nothing, and decode writes no line for them, so a single entry
  // gives a single line of output.
  std::string map(128, '\0');
  // The position is the character itself, 0x1B being 27. As that is a control character, the
  // decoded line has to name it as U+001B; a raw escape byte in the output could drive the
  // terminal that shows it.
  map[0x1B] = '\x3F';
  return map;
}
// The fourteen-segment counterpart, with two bytes for each of the 128 characters. Its decoded
// line differs from the seven-segment one: it begins with the character, then gives the code as
// four hexadecimal digits.
std::string Seg14MapWithEscape() {
  std::string map(256, '\0');
  // Words are stored with the high byte first, so the low byte of entry 27 is at 2 * 27 + 1 = 55.
  // Byte 54 stays zero and the word reads 0x003F. Writing to byte 54 instead would make it 0x3F00,
  // which lights other segments.
  map[2 * 0x1B + 1] = '\x3F';
  return map;
}

// A table of 0-E and one more character, drawn as H.
const std::string kTableWithH =
    "0x3F 0x06 0x5B 0x4F 0x66 0x6D 0x7D 0x07 0x7F 0x6F 0x77 0x7C 0x39 0x5E 0x79 0x76\n";

// Wherever a character is written as text, in output or in a message, what would drive the
// terminal, end the line, or reorder or hide what follows (controls, separators and format
// characters) is written as U+XXXX: every writer, for every kind of digit.
INSTANTIATE_TEST_SUITE_P(
    CharactersAsText, Program,
    testing::Values(
        // Seven segments: the C comments, the Python comments and the common-output line.
        Case{{"table", "-f", "c", "--shape", "\u202E=a", "\u202E"},
             "",
             "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. Drawn otherwise: "
             "U+202E=a. */\nconst uint8_t segcode_font[1] = {\n    0x01, /* U+202E */\n};\n",
             "",
             0},
        Case{{"table", "-f", "python", "--shape", "\u200D=b c", "\u200D"},
             "",
             "# Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. Drawn otherwise: "
             "U+200D=b,c.\nsegcode_font = (\n    0x06,  # U+200D\n)\n",
             "",
             0},
        Case{{"table", "-f", "line", "--shape", "\x1B=a", "1\x1B"},
             "",
             "\xE5\x85\xB1\xE9\x98\xB4"
             "1U+001B dp-a 0x06,0x01\n",
             "",
             0},
        Case{{"encode", "-f", "c", "--shape", "\u200F=a", "1\u200F"},
             "",
             "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. Drawn otherwise: "
             "U+200F=a. */\nconst uint8_t segcode_text[2] = {\n    0x06, /* 1 */\n    0x01, /* "
             "U+200F */\n};\n",
             "",
             0},
        // Decoded lines, of codes and of a map.
        Case{{"decode", "--no-art", "--shape", "\u2028=a", "0x01"}, "", "0x01\ta\tU+2028\n", "", 0},
        Case{{"decode", "-f", "map_seg7"}, MapWithEscape(), "0x3F\ta b c d e f\tU+001B\n", "", 0},
        Case{{"decode", "--segments", "14", "--map", "-"},
             Seg14MapWithEscape(),
             "U+001B\t0x003F\ta b c d e f\tO\n",
             "",
             0},
        // Detect's answer, which table reads back.
        Case{{"detect", "--chars", "0123456789ABCDE\u202E"},
             kTableWithH,
             "--wiring dp-a --shape U+202E=b,c,e,f,g\n",
             "",
             0},
        Case{{"detect", "--chars", "0123456789ABCDE\u2028"},
             kTableWithH,
             "--wiring dp-a --shape U+2028=b,c,e,f,g\n",
             "",
             0},
        Case{{"detect", "--chars", "0123456789ABCDE\uFEFF"},
             kTableWithH,
             "--wiring dp-a --shape U+FEFF=b,c,e,f,g\n",
             "",
             0},
        // Messages: the characters of a table, of a board's text, an argument quoted.
        Case{{"detect", "--chars", "0\u202E", "0xFF", "0xFE"},
             "",
             "",
             "segcode-cli: no wiring fits these 2 codes, nor either of them: it is no "
             "seven-segment table for 0U+202E\n",
             1},
        Case{{"frame", "-b", "tm1637-4", "1\u00AD"},
             "",
             "",
             "segcode-cli: TEXT: U+00AD (character 2) has no shape\n",
             1},
        Case{{"animate", "-b", "tm1637-4", "--scroll", "1\u202E"},
             "",
             "",
             "segcode-cli: --scroll: U+202E (character 2) has no shape\n",
             1},
        Case{{"encode", "-w",
              "\uFEFF"
              "dp-a",
              "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--wiring 'U+FEFFdp-a': 'U+FEFFdp-a' is neither a preset (dp-a, a-dp, max7219) "
                   "nor eight comma-separated segment names"),
             2},
        // Fourteen and sixteen segments.
        Case{{"table", "--segments", "14", "1\u202E"},
             "",
             "",
             "segcode-cli: U+202E (character 2 of CHARS) has no shape\n",
             1},
        Case{{"detect", "--segments", "14", "--chars", "0\u2028", "0xFFFF", "0xFFFE"},
             "",
             "",
             "segcode-cli: no wiring fits these 2 codes: it is no 14-segment table for 0U+2028\n",
             1},
        Case{{"frame", "-b", "ht16k33-14x4", "1\u00AD"},
             "",
             "",
             "segcode-cli: TEXT: U+00AD (character 2) has no shape\n",
             1},
        Case{{"table", "--segments", "16", "-f", "python", "\u200D"},
             "",
             "",
             "segcode-cli: U+200D (character 1 of CHARS) has no shape\n",
             1},
        Case{{"frame", "-b", "digits=2 segments=16 width=2", "--dp", "off", "\u200D"},
             "",
             "",
             "segcode-cli: TEXT: U+200D (character 1) has no shape\n",
             1},
        Case{{"detect", "--segments", "16", "--chars", "0\uFEFF", "0xFFFF", "0xFFFE"},
             "",
             "",
             "segcode-cli: no wiring fits these 2 codes: it is no 16-segment table for 0U+FEFF\n",
             1}));

// These rows are refused with status 2 and leave standard output empty, also when part of the
// command line was good: in decode 0x3F 3F the first code is not written. Messages name an option
// by its long form whichever form was typed, so -w without a value is reported as --wiring. A
// wiring is checked for unknown, repeated and missing names, and the message lists what is wrong:
// eight names with dp twice lack g, and both facts are told.
INSTANTIATE_TEST_SUITE_P(
    UsageErrors, Program,
    testing::Values(
        Case{{},
             "",
             "",
             Usage("segcode-cli",
                   "a command is needed: encode, table, decode, detect, convert, frame or animate"),
             2},
        Case{{"frobnicate"},
             "",
             "",
             Usage("segcode-cli",
                   "unknown command 'frobnicate' (encode, table, decode, detect, convert, frame, "
                   "animate)"),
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
        Case{{"encode", "-w", "dp,\xC2\xB0", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--wiring 'dp,\xC2\xB0': '\xC2\xB0' is not a segment name (a, b, c, d, e, f, "
                   "g, dp)"),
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
                   "--format 'hexx': not a format (hex, bin, dec, c, python, raw)"),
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

// No line feed or space at the end, because one row appends " 0x00" to make a seventeenth code. It
// is passed to detect as one argument, which shows that a single argument may hold a whole table.
const std::string kHexTable =
    "0x3F 0x06 0x5B 0x4F 0x66 0x6D 0x7D 0x07 0x7F 0x6F 0x77 0x7C 0x39 0x5E 0x79 0x71";

// Detect looks for the wirings that could have produced the codes. The number left for 0x3F and
// 0x06 can be counted: 1 leaves 2 orders for b and c, 0 leaves 24 for a, d, e and f, and g and dp
// can take the last two bits in 2 ways, 2 * 24 * 2 = 96. With the codes of 0 to 5, a and d are
// still lit together or dark together, so two wirings remain until 7, which lights a alone. An 8
// needs seven lit segments, and 0x7E has six set bits and two clear ones, so it fits in neither
// polarity.
INSTANTIATE_TEST_SUITE_P(
    Detect, Program,
    testing::Values(
        Case{{"detect", kHexTable}, "", "--wiring dp-a\n", "", 0},
        // A MAX7219 table pasted from firmware, on standard input.
        Case{{"detect"},
             "{0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F, 0x7B};\n",
             "--wiring max7219\n",
             "",
             0},
        Case{{"detect", "0x03", "0x9F", "0x25", "0x0D", "0x99", "0x49", "0xC1", "0x1B", "0x01",
              "0x19"},
             "",
             "--wiring a-dp --anode --no-tails --hooked-seven\n",
             "",
             0},
        Case{{"detect", "0xF9 0x30 0xDA 0x7A 0x33 0x6B 0xEB 0x38 0xFB 0x7B"},
             "",
             "--wiring e,d,c,b,a,dp,g,f\n",
             "",
             0},
        // Linux's lower-case map draws HELLO so; the answer writes the table back.
        Case{{"detect", "--chars", "HELLO0123456789",
              "0x74 0x79 0x38 0x38 0x5C 0x3F 0x06 0x5B 0x4F 0x66 0x6D 0x7D 0x07 0x7F 0x6F"},
             "",
             "--wiring dp-a --font linux-lc\n",
             "",
             0},
        // Any character may be named; one our font has no shape for is answered with a shape.
        Case{{"detect", "--chars", "0123456789K",
              "0x3F 0x06 0x5B 0x4F 0x66 0x6D 0x7D 0x07 0x7F 0x6F 0x76"},
             "",
             "--wiring dp-a --shape K=b,c,e,f,g\n",
             "",
             0},
        // A letter in its other case that no font draws so is a shape, and said.
        Case{{"detect",
              "0x3F 0x06 0x5B 0x4F 0x66 0x6D 0x7D 0x07 0x7F 0x6F 0x77 0x7C 0x58 0x5E 0x79 "
              "0x71"},
             "",
             "--wiring dp-a --shape C=d,e,g\n",
             "segcode-cli: note: 'C' (code 13) is drawn as 'c'\n"
             "segcode-cli: note: the table is that of 0123456789ABcDEF\n",
             0},
        // Too few codes to decide, one wrong code, two, and no seven-segment table at all.
        Case{{"detect", "0x3F", "0x06"},
             "",
             "",
             "segcode-cli: 96 wirings fit these codes; the codes of '2' '3' '7' would tell them "
             "apart (add them with --chars)\n",
             1},
        Case{{"detect", "0x3F", "0x06", "0x5B", "0x4F", "0x66", "0x6D"},
             "",
             "",
             "segcode-cli: 2 wirings fit these codes (--wiring dp,g,f,e,a,c,b,d | --wiring dp-a); "
             "the codes of '7' would tell them apart (add them with --chars)\n",
             1},
        Case{{"detect", "0x3F 0x06 0x5B 0x4F 0x66 0x6E 0x7D 0x07 0x7F 0x6F"},
             "",
             "",
             "segcode-cli: no wiring fits these 10 codes; one fits all but 0x6E for '5' (code "
             "6)\n",
             1},
        // (Two digits: a letter is never to blame, it is drawn otherwise.)
        Case{{"detect", "0x3F 0x06 0x5A 0x4F 0x66 0x6D 0x7D 0x7D 0x7F 0x6F 0x77 0x7C"},
             "",
             "",
             "segcode-cli: no wiring fits these 12 codes, nor all but one of them; one fits all "
             "but 0x5A for '2' (code 3) and 0x7D for '7' (code 8)\n",
             1},
        Case{{"detect", "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
             "",
             "",
             "segcode-cli: no wiring fits these 16 codes, nor all but one or two of them: it is no "
             "seven-segment table for 0123456789ABCDEF\n",
             1},
        Case{{"detect", "--chars", "8", "0x7E"},
             "",
             "",
             "segcode-cli: no wiring fits this code: '8' has no such code in any wiring\n",
             1},
        Case{{"detect", "--chars", "0\xC3", "1", "2"},
             "",
             "",
             "segcode-cli: byte 0xC3 (byte offset 1 of --chars) is not UTF-8\n",
             1}));

// No codes at all is a usage error for detect, while decode and convert accept empty input and
// write nothing. Characters and codes are paired by position, so their counts must agree; without
// --chars the names come from 0123456789ABCDEF, and a seventeenth code has no name. There is no
// -w, as the wiring is the answer and not an input.
INSTANTIATE_TEST_SUITE_P(
    DetectUsage, Program,
    testing::Values(
        Case{{"detect"},
             "",
             "",
             Usage("segcode-cli detect", "no codes given: CODE, or codes on standard input"),
             2},
        Case{{"detect", "--chars", "01", "1", "2", "3"},
             "",
             "",
             Usage("segcode-cli detect", "--chars: 2 characters for 3 codes"),
             2},
        Case{{"detect", "--chars", ""}, "", "", Usage("segcode-cli detect", "--chars is empty"), 2},
        Case{{"detect", kHexTable + " 0x00"},
             "",
             "",
             Usage("segcode-cli detect",
                   "17 codes but 0123456789ABCDEF has 16: say which with --chars"),
             2},
        Case{{"detect", "0x3F", "3F"},
             "",
             "",
             Usage("segcode-cli detect",
                   "'3F' is not a code: hexadecimal codes start with 0x, as in 0x3F"),
             2},
        Case{{"detect", "-w", "max7219", "0"},
             "",
             "",
             Usage("segcode-cli detect", "unknown option '-w'"),
             2}));

// Convert moves each segment from its old bit to its new one and never looks for a character, so
// codes that show nothing known are converted too. From max7219, 0x41 has bits 6 and 0, a and g;
// in a-dp these are bits 7 and 1, 0x82, and common anode inverts that to 0x7D. The characters in
// the C comments are worked out from the lit segments, with "dp" and "no character" for codes that
// have none.
INSTANTIATE_TEST_SUITE_P(
    Convert, Program,
    testing::Values(
        // A MAX7219 table moved to a TM1637 board; codes without a shape move as well.
        Case{{"convert", "--from", "max7219", "--to", "dp-a", "0x7E", "0x30", "0x80", "0x41"},
             "",
             "0x3F 0x06 0x80 0x41\n",
             "",
             0},
        Case{{"convert", "--from", "dp-a", "--to", "a-dp", "--to-anode"},
             "{0x3F, 0x06};",
             "0x03 0x9F\n",
             "",
             0},
        Case{{"convert", "--from", "a-dp", "--from-anode", "--to", "max7219", "-f", "bin", "0x03"},
             "",
             "0b01111110\n",
             "",
             0},
        Case{{"convert", "--from", "max7219", "--to", "a-dp", "--to-anode", "-f", "c", "--name",
              "digits", "0x7E", "0x80", "0x41", "0x00"},
             "",
             "/* Wiring, bit 7 to bit 0: a b c d e f g dp (a-dp). Common anode. */\n"
             "const uint8_t digits[4] = {\n    0x03, /* 0 O */\n    0xFE, /* dp */\n"
             "    0x7D, /* no character */\n    0xFF, /* space */\n};\n",
             "",
             0},
        Case{{"convert", "--from", "dp-a", "--to", "dp-a"}, "", "", "", 0},
        Case{{"convert", "--to", "dp-a", "1"},
             "",
             "",
             Usage("segcode-cli convert", "--from is needed: a preset or eight segment names"),
             2},
        Case{{"convert", "--from", "dp-a", "--to", "a,b,c", "1"},
             "",
             "",
             Usage("segcode-cli convert",
                   "--to 'a,b,c': 3 segment names, not 8: 'd', 'e', 'f', 'g', 'dp' are missing"),
             2},
        Case{{"convert", "--from", "dp-a", "--to", "a-dp", "-f", "line", "1"},
             "",
             "",
             Usage("segcode-cli convert",
                   "--format 'line': the common-output line is made by 'table' only"),
             2}));

// Turning a display changes two things, the segments of each digit and the order of the digits.
// Rotated, 12.5 becomes 5, 2., 1: 5 and 2 look the same upside down, while the 1 moves from b and
// c, 0x06, to f and e, 0x30. Mirrored, 2 and 5 change places. Rotating and mirroring together
// reverse the order twice, so it is kept, and so does --reverse with --rotate. Each input line is
// reversed by itself. The point stays in the code of its own digit.
INSTANTIATE_TEST_SUITE_P(
    Mounted, Program,
    testing::Values(
        // Upside down: each digit turned, the order reversed, the point kept with its digit.
        Case{{"encode", "--rotate", "12.5"}, "", "0x6D 0xDB 0x30\n", "", 0},
        Case{{"encode", "--mirror", "12.5"}, "", "0x5B 0xED 0x30\n", "", 0},
        // Both: top and bottom swapped, the order kept.
        Case{{"encode", "--rotate", "--mirror", "12.5"}, "", "0x06 0xED 0x5B\n", "", 0},
        Case{{"encode", "--reverse", "12.5"}, "", "0x6D 0xDB 0x06\n", "", 0},
        Case{{"encode", "--reverse", "--rotate", "12.5"}, "", "0x30 0xDB 0x6D\n", "", 0},
        Case{{"encode", "--rotate", "-f", "raw"}, "12\n34\n", "\x5B\x30\x74\x79", "", 0},
        Case{{"encode", "--reverse", "-f", "c", "--name", "t", "1.2"},
             "",
             "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. */\n"
             "const uint8_t t[2] = {\n    0x5B, /* 2 */\n    0x86, /* 1. */\n};\n",
             "",
             0},
        // A table has no digit order: only the shapes turn (rotated 6 is 9, 7 is L).
        Case{{"table", "--rotate", "-f", "hex", "0256789"},
             "",
             "0x3F 0x5B 0x6D 0x6F 0x38 0x7F 0x7D\n",
             "",
             0},
        Case{{"table", "--mirror", "-f", "hex", "0235"}, "", "0x3F 0x6D 0x79 0x5B\n", "", 0},
        // Decoding gives what the reader sees; the drawing puts the digits and points where the
        // reader sees them.
        Case{{"decode", "--rotate", "0x6F", "0xB0"},
             "",
             "0x6F\ta c d e f g\t6\n0xB0\tb c dp\t1\n",
             "",
             0},
        Case{{"decode", "--rotate", "--art", "0xED", "0x06", "0x5B"},
             "",
             " _      ._\n _| |   |_\n|_  |    _|\n"
             "0xED\ta c d f g dp\t5 S\n0x06\te f\tI\n0x5B\ta b d e g\t2 Z\n",
             "",
             0},
        Case{{"decode", "--mirror", "--art", "0x86", "0x5B"},
             "",
             " _\n|_  |\n _|.|\n0x86\te f dp\tI\n0x5B\ta c d f g\t5 S\n",
             "",
             0},
        Case{{"decode", "--mirror", "--art", "0x80"}, "", "\n\n.\n0x80\tdp\t \n", "", 0},
        Case{{"decode", "--rotate", "--mirror", "--art", "0x86", "0x5B"},
             "",
             "   . _\n  | |_\n  |  _|\n0x86\tb c dp\t1\n0x5B\ta c d f g\t5 S\n",
             "",
             0},
        Case{{"table", "--reverse"},
             "",
             "",
             Usage("segcode-cli table", "unknown option '--reverse'"),
             2}));

// The map's layout is fixed by what reads it, so options that would change its bit order, polarity
// or set of characters are refused instead of ignored. Options that only change how a character is
// drawn, such as --no-tails and --font, are accepted, and so is -w dp-a; the ProgramKernelMap
// tests check the bytes that then come out.
INSTANTIATE_TEST_SUITE_P(
    KernelMap, Program,
    testing::Values(
        Case{{"table", "-f", "map_seg7", "-w", "max7219"},
             "",
             "",
             Usage("segcode-cli table",
                   "--wiring 'max7219': map_seg7 has its own bit order (bit "
                   "0 = a ... bit 6 = g, bit 7 = 0)"),
             2},
        Case{{"table", "-f", "map_seg7", "--anode"},
             "",
             "",
             Usage("segcode-cli table",
                   "--anode: map_seg7 has its own polarity (a lit segment is a 1 bit)"),
             2},
        Case{{"table", "-f", "map_seg7", "0123"},
             "",
             "",
             Usage("segcode-cli table", "CHARS: map_seg7 always holds every ASCII character"),
             2},
        Case{{"table", "-f", "map_seg7", "--all"},
             "",
             "",
             Usage("segcode-cli table", "--all: map_seg7 always holds every ASCII character"),
             2},
        Case{{"encode", "-f", "map_seg7", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--format 'map_seg7': the kernel's character map is made by 'table' only"),
             2}));

// Fourteen and sixteen segments: the same commands with wider codes.
INSTANTIATE_TEST_SUITE_P(
    Wide, Program,
    testing::Values(
        // A backpack's "0" and "A": four hexadecimal digits for a 16-bit code.
        Case{{"table", "-w", "ht16k33", "-f", "hex", "0123"},
             "",
             "0x0C3F 0x0406 0x00DB 0x008F\n",
             "",
             0},
        Case{
            {"table", "--segments", "16", "-f", "hex", "0Am"}, "", "0x30FF 0x03CF 0x4348\n", "", 0},
        Case{{"table", "-w", "dp-a1", "-f", "c", "0"},
             "",
             "/* Wiring, bit 16 to bit 0: dp m l k j i h g2 g1 f e d2 d1 c b a2 a1 (dp-a1). Common "
             "cathode. */\nconst uint32_t segcode_font[1] = {\n    0x030FF, /* 0 */\n};\n",
             "",
             0},
        Case{{"table", "--segments", "14", "-f", "c", "AB"},
             "",
             "/* Wiring, bit 15 to bit 0: - dp m l k j i h g2 g1 f e d c b a (ht16k33). Common "
             "cathode. */\nconst uint16_t segcode_font[2] = {\n    0x00F7, /* A */\n    0x128F, /* "
             "B */\n};\n",
             "",
             0},
        // The point is dp in bit 14; on a turned display the digits come in reverse.
        Case{{"encode", "-w", "ht16k33", "-f", "dec", "1."}, "", "17414\n", "", 0},
        Case{{"encode", "-w", "ht16k33", "--rotate", "AB.1"}, "", "0x0830 0x5279 0x00FE\n", "", 0},
        Case{{"encode", "--segments", "16", "-f", "bin", "a"}, "", "0b0100000101110000\n", "", 0},
        Case{{"encode", "--segments", "14", "-f", "raw", "AB"},
             "",
             std::string("\xF7\x00\x8F\x12", 4),
             "",
             0},
        Case{{"encode", "--segments", "14", "-f", "raw", "--byte-order", "big", "AB"},
             "",
             std::string("\x00\xF7\x12\x8F", 4),
             "",
             0},
        Case{{"encode", "--segments", "14"}, "HI\nX", "0x00F6 0x1209\n0x2D00\n", "", 0},
        Case{{"decode", "--segments", "14", "--art", "0x00F7", "0x2D00"},
             "",
             " ---\n|   |  \\ /\n ---\n|   |  / \\\n\n0x00F7\ta b c e f g1 g2\tA\n"
             "0x2D00\th j k m\tX\n",
             "",
             0},
        Case{{"decode", "--segments", "14", "--names", "adafruit", "0x2D00"},
             "",
             "0x2D00\th k l n\tX\n",
             "",
             0},
        Case{{"decode", "--segments", "16", "--no-art", "0x0330"},
             "",
             "0x0330\td1 d2 g1 g2\t=\n",
             "",
             0},
        Case{{"convert", "--from", "ht16k33", "--to", "a,b,c,d,e,f,g1,g2,h,i,j,k,l,m,dp,-",
              "0x00F7", "0x4000"},
             "",
             "0xEF00 0x0002\n",
             "",
             0},
        Case{{"detect", "--segments", "14", "0x0C3F", "0x0406", "0x00DB"},
             "",
             "",
             "segcode-cli: 17280 wirings fit these 3 codes; the codes of 'B' 'R' 'Y' would tell "
             "them apart (add them with --chars)\n",
             1},
        // Narrow digits are a way fonts draw digits: the wiring is found and each digit, drawn
        // otherwise than our font, is answered with its shape, as is a minus of g1 alone.
        Case{{"detect", "--segments", "16",     "--chars", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -",
              "0x48D1", "0x4800",     "0x0951", "0x4911",  "0x4980",
              "0x4191", "0x41D1",     "0x4801", "0x49D1",  "0x4991",
              "0x03CF", "0x4A3F",     "0x00F3", "0x483F",  "0x01F3",
              "0x01C3", "0x02FB",     "0x03CC", "0x4833",  "0x007C",
              "0x91C0", "0x00F0",     "0x14CC", "0x84CC",  "0x00FF",
              "0x03C7", "0x80FF",     "0x83C7", "0x03BB",  "0x4803",
              "0x00FC", "0x30C0",     "0xA0CC", "0xB400",  "0x5400",
              "0x3033", "0x0000",     "0x0100"},
             "",
             "--segments 16 --wiring m-a1 --shape 0=a1,d1,e,f,i,l --shape 1=i,l --shape "
             "2=a1,d1,e,g1,i --shape 3=a1,d1,g1,i,l --shape 4=f,g1,i,l --shape 5=a1,d1,f,g1,l "
             "--shape 6=a1,d1,e,f,g1,l --shape 7=a1,i,l --shape 8=a1,d1,e,f,g1,i,l --shape "
             "9=a1,d1,f,g1,i,l --shape J=b,c,d1,d2,e --shape -=g1\n",
             "",
             0},
        // The same digits alone leave the right half open: never "no table".
        Case{{"detect", "--segments", "16", "--chars", "0123456789", "0x48D1", "0x4800", "0x0951",
              "0x4911", "0x4980", "0x4191", "0x41D1", "0x4801", "0x49D1", "0x4991"},
             "",
             "",
             "segcode-cli: 362880 wirings fit these 10 codes; the codes of 'B' 'M' 'R' 'Z' would "
             "tell them apart (add them with --chars)\n",
             1},
        // A plain 1 and 5 are digits as fonts draw them; a 9 that lights a stray segment is not.
        Case{{"detect", "--segments", "14", "--chars", "0123456789", "0x003F", "0x0006", "0x00DB",
              "0x00CF", "0x00E6", "0x00ED", "0x00FD", "0x0007", "0x00FF", "0x01EF"},
             "",
             "",
             "segcode-cli: no wiring fits these 10 codes; 40320 wirings fit all but 0x01EF for '9' "
             "(code 10): one wrong entry\n",
             1},
        Case{{"detect", "--segments", "14", "--chars", "0123", "0x003F", "0x00DB", "0x0006",
              "0x00CF"},
             "",
             "",
             "segcode-cli: no wiring fits these 4 codes: it is no 14-segment table for 0123\n",
             1},
        // The kernel's font, a character drawn otherwise and dp held on apply as for seven.
        Case{
            {"table", "-w", "ht16k33", "--font", "linux", "-f", "hex", "7"}, "", "0x1401\n", "", 0},
        Case{{"table", "-w", "ht16k33", "--shape", "K=f e g1 j m", "-f", "hex", "K"},
             "",
             "0x2470\n",
             "",
             0},
        Case{{"encode", "-w", "ht16k33", "--dp", "on", "12"}, "", "0x4406 0x40DB\n", "", 0},
        Case{{"table", "--segments", "14", "--font", "linux-lc"},
             "",
             "",
             Usage("segcode-cli table",
                   "--font 'linux-lc': not a font of 14 segments (segcode, linux, adafruit)"),
             2},
        Case{{"table", "--segments", "14", "--shape", "K=f q"},
             "",
             "",
             Usage("segcode-cli table",
                   "--shape: 'q' is not a segment name (a b c d e f g1 g2 h i j k l m dp)"),
             2},
        Case{{"table", "--segments", "9"},
             "",
             "",
             Usage("segcode-cli table", "--segments '9': not a kind of digit (7, 14, 16)"),
             2},
        Case{{"encode", "--names", "adafruit", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--names 'adafruit': seven segments have one naming; give --segments 14 or 16"),
             2},
        Case{{"encode", "--byte-order", "sideways", "--segments", "14", "1"},
             "",
             "",
             Usage("segcode-cli encode", "--byte-order 'sideways': not a byte order (little, big)"),
             2},
        Case{{"table", "-f", "map_seg14"},
             "",
             "",
             Usage("segcode-cli table",
                   "--format 'map_seg14': the fourteen-segment map needs --segments 14"),
             2},
        Case{{"table", "--segments", "16", "-f", "map_seg14"},
             "",
             "",
             Usage("segcode-cli table", "--format 'map_seg14': map_seg14 is for fourteen segments"),
             2},
        Case{{"table", "-w", "ht16k33", "--anode", "-f", "map_seg14"},
             "",
             "",
             Usage("segcode-cli table",
                   "--anode: map_seg14 has its own polarity (a lit segment is a 1 bit)"),
             2},
        Case{{"table", "--segments", "14", "-f", "line"},
             "",
             "",
             Usage("segcode-cli table",
                   "--format 'line': the common-output line is for seven segments"),
             2},
        Case{{"table", "--segments", "14", "--no-tails"},
             "",
             "",
             Usage("segcode-cli table", "--no-tails: a drawing of seven segments, not of 14"),
             2},
        Case{{"table", "--segments", "14", "-w", "m,l,k,j,i,h,g2,g1,f,e,d,c,b"},
             "",
             "",
             Usage("segcode-cli table", "--wiring 'm,l,k,j,i,h,g2,g1,f,e,d,c,b': 'a' is missing"),
             2},
        Case{{"table", "--segments", "14", "-w", "dp-a1"},
             "",
             "",
             Usage("segcode-cli table",
                   "--wiring 'dp-a1': 'dp-a1' is a preset of another kind of "
                   "digit (16 segments)"),
             2},
        Case{{"decode", "--segments", "14", "0x10000"},
             "",
             "",
             Usage("segcode-cli decode", "'0x10000' is out of range: codes are 0 to 0xFFFF"),
             2},
        Case{{"table", "--segments", "16", "--font", "linux"},
             "",
             "",
             Usage("segcode-cli table", "--font 'linux': not a font of 16 segments (segcode)"),
             2},
        Case{{"encode", "--segments", "14", "\xC3\xA9"},
             "",
             "",
             "segcode-cli: U+00E9 (character 1 of the text) has no shape\n",
             1},
        // A point on a wiring without dp is refused, not dropped; held by --dp it asks nothing.
        Case{{"encode", "-w", "linux", "1."},
             "",
             "",
             "segcode-cli: '.' (character 2 of the text) needs a dp, and wiring 'linux' drives "
             "none\n",
             1},
        Case{{"encode", "--segments", "16", "-f", "raw", "AB.C"},
             "",
             "",
             "segcode-cli: '.' (character 3 of the text) needs a dp, and wiring 'm-a1' drives "
             "none\n",
             1},
        Case{{"encode", "-w", "-,-,m,l,k,j,i,h,g2,g1,f,e,d,c,b,a"},
             "12\n3,4\n",
             "0x0406 0x00DB\n",
             "segcode-cli: ',' (line 2, character 2) needs a dp, and wiring 'linux' drives none\n",
             1},
        Case{{"encode", "-w", "linux", "--dp", "off", "1."}, "", "0x0406\n", "", 0},
        Case{{"encode", "--segments", "16", "--dp", "on", "1"},
             "",
             "",
             Usage("segcode-cli encode", "--dp on: dp is held lit, and wiring 'm-a1' drives none"),
             2},
        Case{{"table", "-w", "linux", "--shape", "X=a,dp", "X"},
             "",
             "",
             Usage("segcode-cli table",
                   "--shape 'X=a,dp': lights dp, and wiring 'linux' drives none"),
             2},
        Case{{"encode", "-w", "dp-a1", "--shape", "X=a1 dp", "--dp", "on", "X"},
             "",
             "0x10001\n",
             "",
             0},
        Case{{"encode", "-w", "dp-a1", "1."}, "", "0x1100C\n", "", 0},
        Case{{"convert", "--from", "ht16k33", "--to", "linux", "0x00F7", "0x4000"},
             "",
             "",
             "segcode-cli: 0x4000 (code 2) lights dp, and the --to wiring 'linux' drives none\n",
             1}));

// What the seven-segment commands check, the wider kinds check too, with the same words.
INSTANTIATE_TEST_SUITE_P(
    WideChecks, Program,
    testing::Values(
        // dp-a is a seven-segment preset like a-dp, not a way of saying "the default".
        Case{{"encode", "--segments", "14", "--wiring", "dp-a", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--wiring 'dp-a': 'dp-a' is a preset of another kind of digit (7 segments)"),
             2},
        Case{{"encode", "--segments", "14", "--wiring", "a-dp", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--wiring 'a-dp': 'a-dp' is a preset of another kind of digit (7 segments)"),
             2},
        Case{{"encode", "--segments", "7", "--wiring", "ht16k33", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--wiring 'ht16k33': 'ht16k33' is a preset of another kind of digit (14 "
                   "segments)"),
             2},
        Case{{"convert", "--from", "dp-a", "--to", "ht16k33", "0x3F"},
             "",
             "",
             Usage("segcode-cli convert",
                   "--from 'dp-a': 'dp-a' is a preset of another kind of digit (7 segments)"),
             2},
        // A bit no segment is on is no part of any code of the wiring.
        Case{{"convert", "--from", "ht16k33", "--to", "linux", "0x8000"},
             "",
             "",
             "segcode-cli: 0x8000 (code 1) lights bit 15, which the --from wiring 'ht16k33' "
             "leaves unused\n",
             1},
        Case{{"decode", "-w", "linux"},
             "0x00F7\n0x4000\n",
             "0x00F7\ta b c e f g1 g2\tA\n",
             "segcode-cli: 0x4000 (code 2) lights bit 14, which wiring 'linux' leaves unused\n",
             1},
        // The kernel's map has no bit for dp, whatever asks for one.
        Case{{"table", "--segments", "14", "-f", "map_seg14", "--shape", "A=a b c dp"},
             "",
             "",
             Usage("segcode-cli table", "--shape 'A=a b c dp': map_seg14 has no bit for dp"),
             2},
        Case{{"table", "--segments", "14", "-f", "map_seg14", "--dp", "on"},
             "",
             "",
             Usage("segcode-cli table", "--dp: map_seg14 has no bit for dp"),
             2},
        // A seven-segment table is tried in every font: --font has nothing to choose.
        Case{{"detect", "--font", "segcode", "0x3F"},
             "",
             "",
             Usage("segcode-cli detect",
                   "--font 'segcode': a seven-segment table is tried in every font, and the "
                   "answer names the one it is in"),
             2},
        Case{{"detect", "--segments", "14", "--font", "linux-lc", "0x3F"},
             "",
             "",
             Usage("segcode-cli detect",
                   "--font 'linux-lc': not a font of 14 segments (segcode, linux, adafruit)"),
             2},
        // Each line of codes on standard input is a line of codes out, for wide codes too.
        Case{{"convert", "--from", "ht16k33", "--to", "a,b,c,d,e,f,g1,g2,h,i,j,k,l,m,dp,-"},
             "{0x00F7,\n 0x4000};\n",
             "0xEF00\n0x0002\n",
             "",
             0},
        // A board carries a wiring of its digits' kind.
        Case{{"frame", "-b", "digits=2 segments=14 width=2 wiring=linux", "-f", "c", "1"},
             "",
             "/* Board: digits=2 bytes=4 segments=14 width=2 offsets=0,2. Wiring, bit 15 to bit 0: "
             "-,-,m,l,k,j,i,h,g2,g1,f,e,d,c,b,a. Common cathode. */\nconst uint8_t "
             "segcode_frame[4] = {0x06, 0x04, 0x00, 0x00};\n",
             "",
             0}));

// The kinds of digit, for the cases that apply to every kind: a drift between the kinds fails.
struct Kind {
  // Also the ending of the test names, as in OctalCodeOf14, so it must hold nothing but letters,
  // digits or underscores and differ between the kinds.
  std::string name;
  /// What selects the kind on the command line, and a board of four such digits.
  std::vector<std::string> options;
  // Four digits for each kind, which the TooLongForTheBoard case depends on: it sends 12345 and
  // expects the message to say 4. Commands that take a board get their kind from it, so those
  // cases use {board} without {kind}.
  std::string board;
  /// The largest code, as the range of a message gives it, and the refusal of --font 'Linux' in
  /// the words each kind has always used, the kind's fonts listed.
  std::string top;
  // Without the line feed and the usage hint, because Usage adds both around the placeholder
  // before it is replaced.
  std::string noFont;
};

// Seven segments have an empty options list on purpose: they are the default, so their cases run
// the plain command. The 14 and 16 entries give their range in hexadecimal and 7 in decimal, as
// the program's messages do. A kind added here runs through all the KindCase rows without further
// changes.
const std::vector<Kind> kKinds{
    {"7", {}, "digits=4", "255", "--font: 'Linux' is not a font (segcode, linux, linux-lc)"},
    {"14",
     {"--segments", "14"},
     "digits=4 segments=14 width=2",
     "0xFFFF",
     "--font 'Linux': not a font of 14 segments (segcode, linux, adafruit)"},
    {"16",
     {"--segments", "16"},
     "digits=4 segments=16 width=2",
     "0xFFFF",
     "--font 'Linux': not a font of 16 segments (segcode)"}};

// Keeps a failing combination readable: the tuple is printed through this overload and the one for
// KindCase, as the kind followed by the name of the case.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name << " segments"; }

// A case of every kind: in the arguments "{kind}" stands for the kind's options and "{board}" for
// its board, in the message "{top}" for its largest code and "{noFont}" for its refusal of a font.
struct KindCase {
  // Part of the test name in front of "Of" and the kind. GoogleTest accepts only letters, digits
  // and underscores there and requires the results to be unique, so two rows must not share a
  // name.
  std::string name;
  // A placeholder is recognized only when it is the whole argument. {kind} may turn into no
  // argument or into several, {board} into exactly one.
  std::vector<std::string> arguments;
  // Passed on as it stands; no placeholder is replaced here, so the input has to be a mistake for
  // every kind. 0x1FFFF is chosen that way, as it is above both 255 and 0xFFFF.
  std::string input;
  // The placeholders may stand anywhere in this text, unlike in the arguments. Standard output is
  // not part of the row, since the kinds write codes of different widths.
  std::string err;
  // Equal for all kinds. This is where a check that is a usage error for one kind and a data error
  // for another would show.
  int status;
};

// The name is enough, because the arguments and messages still hold their placeholders here and
// would mislead in a report.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Takes its text by value and returns the changed copy, so calls can be nested. The string
// searched for must not be empty, since an empty one is found at every position and the loop would
// go on inserting. Text without a match is returned unchanged, which is the usual case, as few
// messages hold a placeholder.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Continues behind what was just put in, so a replacement that contains the searched string is
    // not replaced again. For "0 to {top}" the match is at 5; after 255 is put in, the search goes
    // on at 8, the end of the text.
    at += to.size();
  }
  return text;
}

// Runs on pairs of a kind and a case, so every mistake is tried on every kind.
class EveryKind : public testing::TestWithParam<std::tuple<Kind, KindCase>> {};

// Turns the general row into a real command line first, then runs it and compares the message with
// its placeholders filled in for the same kind. Both halves use one Kind object, so a wrong entry
// in kKinds shows as a failure of that kind alone.
TEST_P(EveryKind, SaysTheSameOfTheSameMistake) {
  const auto& [kind, c] = GetParam();
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) {
    if (argument == "{kind}") {
      // Inserted as a range because seven segments add nothing and the others two words. Pushing
      // an empty string instead would hand the program an extra empty argument, which it would
      // read as text.
      arguments.insert(arguments.end(), kind.options.begin(), kind.options.end());
    } else {
      arguments.push_back(argument == "{board}" ? kind.board : argument);
    }
  }
  // Asked after the placeholders are replaced, so that it judges the arguments the program would
  // really get.
  if (!ArgumentsPassUnchanged(arguments)) {
    GTEST_SKIP() << "this system cannot pass these arguments byte for byte";
  }
  const Ran ran = RunProgram(SEGCODE_CLI, arguments, c.input);
  // The order of the two calls does not matter, because neither replacement contains the other's
  // placeholder. For 14 segments "codes are 0 to {top}" becomes "codes are 0 to 0xFFFF".
  EXPECT_EQ(ran.err, Replaced(Replaced(c.err, "{top}", kind.top), "{noFont}", kind.noFont));
  EXPECT_EQ(ran.status, c.status);
}

// Combine pairs each kind with each row, so one new KindCase gives a test for every entry of
// kKinds. A row belongs here when the mistake is reported in the same words for all kinds, apart
// from the two placeholders. The euro sign serves as the character without a shape because no
// kind's font draws it. ShapeOfACodePoint is the one row that succeeds: U+0041 names the letter A.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryKind,
    testing::Combine(
        testing::ValuesIn(kKinds),
        testing::Values(
            // A code that is no code: on standard input a data error at its place, in the
            // arguments a usage error.
            KindCase{"BadCodeOnInput",
                     {"decode", "{kind}"},
                     "0x00\n3F\n",
                     "segcode-cli: '3F' (line 2, column 1) is not a code: hexadecimal codes start "
                     "with 0x, as in 0x3F\n",
                     1},
            KindCase{"OutOfRangeCode",
                     {"decode", "{kind}"},
                     "0x1FFFF\n",
                     "segcode-cli: '0x1FFFF' (line 1, column 1) is out of range: codes are 0 to "
                     "{top}\n",
                     1},
            KindCase{"BadCodeArgument",
                     {"decode", "{kind}", "0x00, 3F"},
                     "",
                     Usage("segcode-cli decode",
                           "'3F' (CODE 1, column 7) is not a code: hexadecimal codes start with "
                           "0x, as in 0x3F"),
                     2},
            KindCase{"OctalCode",
                     {"decode", "{kind}"},
                     "077\n",
                     "segcode-cli: '077' (line 1, column 1) is octal in C (63) but decimal to "
                     "most readers (77): write it without the leading 0, or in hexadecimal\n",
                     1},
            // A character without a shape and bytes that are not UTF-8, from every command.
            KindCase{"NoShapeInText",
                     {"encode", "{kind}", "1\u20AC"},
                     "",
                     "segcode-cli: U+20AC (character 2 of the text) has no shape\n",
                     1},
            KindCase{"NoShapeOnInput",
                     {"encode", "{kind}"},
                     "1\n1\u20AC\n",
                     "segcode-cli: U+20AC (line 2, character 2) has no shape\n",
                     1},
            KindCase{"NotUtf8OnInput",
                     {"encode", "{kind}", "-f", "c"},
                     "1\n2\xFF\n",
                     "segcode-cli: byte 0xFF (line 2, byte offset 3) is not UTF-8\n",
                     1},
            KindCase{"NoShapeInChars",
                     {"table", "{kind}", "1\u20AC"},
                     "",
                     "segcode-cli: U+20AC (character 2 of CHARS) has no shape\n",
                     1},
            KindCase{"NotUtf8InChars",
                     {"table", "{kind}", "-f", "hex", "1\xFF"},
                     "",
                     "segcode-cli: byte 0xFF (byte offset 1 of CHARS) is not UTF-8\n",
                     1},
            KindCase{"NoShapeOnABoard",
                     {"frame", "-b", "{board}", "1\u20AC"},
                     "",
                     "segcode-cli: TEXT: U+20AC (character 2) has no shape\n",
                     1},
            KindCase{"NotUtf8OnABoard",
                     {"frame", "-b", "{board}", "1\xFF"},
                     "",
                     "segcode-cli: TEXT: byte 0xFF (byte offset 1) is not UTF-8\n",
                     1},
            KindCase{"TextCutOnABoard",
                     {"animate", "-b", "{board}", "--scroll", "-"},
                     "12\xC3",
                     "segcode-cli: --scroll: byte 0xC3 (byte offset 2) is not UTF-8\n",
                     1},
            KindCase{"TooLongForTheBoard",
                     {"frame", "-b", "{board}", "12345"},
                     "",
                     "segcode-cli: TEXT: the text has more than 4 digits, the board 4 (animate "
                     "--scroll shows it all)\n",
                     1},
            // The options, checked alike.
            KindCase{"ShapeGivenTwice",
                     {"encode", "{kind}", "--shape", "A=b b", "A"},
                     "",
                     Usage("segcode-cli encode", "--shape: 'b' is given twice in 'A=b b'"),
                     2},
            KindCase{"ShapeOfNothing",
                     {"table", "{kind}", "--shape", "A=", "A"},
                     "",
                     Usage("segcode-cli table",
                           "--shape: 'A=' lights no segment: name them, such as 'I=b c', or say "
                           "'blank'"),
                     2},
            KindCase{"ShapeOfACodePoint",
                     {"table", "{kind}", "--shape", "U+0041=b c", "-f", "hex", "A"},
                     "",
                     "",
                     0},
            KindCase{"PointHeldBadly",
                     {"encode", "{kind}", "--dp", "1", "1"},
                     "",
                     Usage("segcode-cli encode", "--dp '1': dp is held 'off' or 'on'"),
                     2},
            KindCase{
                "UnknownChoice",
                {"encode", "{kind}", "--unknown", "skip", "1"},
                "",
                Usage("segcode-cli encode", "--unknown 'skip': not a choice (error, blank, minus)"),
                2},
            // A font's name is exact for every kind.
            KindCase{"NoFont",
                     {"decode", "{kind}", "--font", "Linux", "0"},
                     "",
                     Usage("segcode-cli decode", "{noFont}"),
                     2})),
    [](const testing::TestParamInfo<std::tuple<Kind, KindCase>>& info) {
      // Gives the combinations readable names in place of indexes, for example NoFontOf16, so that
      // a single one can be chosen with a filter.
      return std::get<KindCase>(info.param).name + "Of" + std::get<Kind>(info.param).name;
    });

// The whole map, byte for byte: the digits, the letters in both cases, the signs, zeros
// elsewhere; with -w dp-a given, as it is the map's own order.
INSTANTIATE_TEST_SUITE_P(
    Fonts, Program,
    testing::Values(
        Case{{"encode", "--font", "linux", "KIt"}, "", "0x76 0x06 0x78\n", "", 0},
        Case{{"encode", "--shape", "K=b c e f g", "--shape", "I=bc", "OK I"},
             "",
             "0x3F 0x76 0x00 0x06\n",
             "",
             0},
        Case{{"encode", "--dp", "on", "1 1."}, "", "0x86 0x80 0x86\n", "", 0},
        Case{{"encode", "--dp", "off", "--anode", "1."}, "", "0xF9\n", "", 0},
        Case{{"table", "-f", "hex", "--font", "linux-lc", "ABCD"},
             "",
             "0x77 0x7C 0x58 0x5E\n",
             "",
             0},
        Case{{"table", "-f", "c", "--name", "t", "--font", "linux", "--shape", "B=abcdefgdp",
              "--dp", "on", "B"},
             "",
             "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. Font linux. "
             "Drawn otherwise: B=a,b,c,d,e,f,g,dp. dp lit in every code. */\n"
             "const uint8_t t[1] = {\n    0xFF, /* B */\n};\n",
             "",
             0},
        Case{{"decode", "--font", "linux", "0x76"}, "", "0x76\tb c e f g\tH K X *\n", "", 0},
        Case{{"decode", "--dp", "on", "--anode", "0x79"}, "", "0x79\tb c\t1\n", "", 0},
        Case{{"detect", "0x40 0x79 0x24 0x30 0x19 0x12 0x02 0x78 0x00 0x10"},
             "",
             "--wiring dp-a --anode --dp on\n",
             "",
             0},
        Case{{"detect", "--chars", "01234567890123456789",
              "0x3F 0x06 0x5B 0x4F 0x66 0x6D 0x7D 0x07 0x7F 0x6F 0xC0 0xF9 0xA4 0xB0 0x99 0x92 "
              "0x82 0xF8 0x80 0x90"},
             "",
             "",
             "segcode-cli: no wiring fits these 20 codes: they are two tables mixed; codes 1 to 10 "
             "fit --wiring dp-a, codes 11 to 20 fit --wiring dp-a --anode\n",
             1},
        Case{{"decode", "-f", "map_seg7"},
             "abc",
             "",
             "segcode-cli: standard input: a map_seg7 file is 128 bytes, not 3\n",
             1}));

// LedControl's table as the library writes it, and tables pasted from other sources.
const std::string kLedControl =
    "const static byte charTable [] PROGMEM  = {\n"
    "    B01111110,B00110000,B01101101,B01111001,B00110011,B01011011,B01011111,B01110000,\n"
    "    B01111111,B01111011,B01110111,B00011111,B00001101,B00111101,B01001111,B01000111\n"
    "};\n";

// These tables arrive as people copy them, with declarations, labels and comments. Numbers in
// comments are not codes: of "0x3F, 0x06 ; 0 1" only the first two count. A C of B00001101 lights
// d, e and g in the max7219 order, a lower-case c, so detect answers with a shape and adds notes
// while still succeeding. 077 is refused because its value depends on the reader, 63 in C and 77
// to the eye. 0xFFFFFFC0 is what a sign-extended 0xC0 looks like, so the message points to the low
// byte.
INSTANTIATE_TEST_SUITE_P(
    Pasted, Program,
    testing::Values(
        Case{{"detect"},
             kLedControl,
             "--wiring max7219 --shape C=d,e,g\n",
             "segcode-cli: note: 'C' (code 13) is drawn as 'c'\n"
             "segcode-cli: note: the table is that of 0123456789ABcDEF\n",
             0},
        Case{{"decode", "--no-art"},
             "seg: .db 0x3F, 0x06 ; 0 1\n# 2\nSEG = (0x5B,)  # two\n",
             "0x3F\ta b c d e f\t0 O\n0x06\tb c\t1\n0x5B\ta b d e g\t2 Z\n",
             "",
             0},
        Case{{"decode", "{0x3FU, /* 1 */ 0x06}"},
             "",
             "0x3F\ta b c d e f\t0 O\n0x06\tb c\t1\n",
             "",
             0},
        // Streamed: the lines before the error have gone out.
        Case{{"decode"},
             "/* 0 */ 0x3F,\n  077\n",
             "0x3F\ta b c d e f\t0 O\n",
             "segcode-cli: '077' (line 2, column 3) is octal in C (63) but decimal "
             "to most readers (77): write it without the leading 0, or in hexadecimal\n",
             1},
        Case{{"convert", "--from", "dp-a", "--to", "max7219", "0x3F, 3F"},
             "",
             "",
             Usage("segcode-cli convert",
                   "'3F' (CODE 1, column 7) is not a code: hexadecimal "
                   "codes start with 0x, as in 0x3F"),
             2},
        Case{{"decode", "0xFFFFFFC0"},
             "",
             "",
             Usage("segcode-cli decode",
                   "'0xFFFFFFC0' is out of range: codes are 0 to 255 (as a wider register's "
                   "value, its low byte is 0xC0)"),
             2}));

// Font names must match exactly, unlike the names of boards, where TM1637-4 is accepted. A shape
// with nothing behind the equals sign is refused because it could be a slip; a character meant to
// be dark is written as blank. The map file is binary, so it is read from standard input and never
// from an argument, and for decode --format chooses the kind of input, which is why hex has no
// meaning there.
INSTANTIATE_TEST_SUITE_P(
    FontUsage, Program,
    testing::Values(
        Case{{"table", "--font", "Linux"},
             "",
             "",
             Usage("segcode-cli table", "--font: 'Linux' is not a font (segcode, linux, linux-lc)"),
             2},
        Case{{"encode", "--shape", "I=", "1"},
             "",
             "",
             Usage("segcode-cli encode",
                   "--shape: 'I=' lights no segment: name them, such as 'I=b c', or say 'blank'"),
             2},
        Case{{"decode", "--shape", "I=b h", "1"},
             "",
             "",
             Usage("segcode-cli decode",
                   "--shape: 'h' in 'I=b h' is not a segment name (a, b, c, d, e, f, g, dp)"),
             2},
        Case{{"table", "--dp", "1"},
             "",
             "",
             Usage("segcode-cli table", "--dp '1': dp is held 'off' or 'on'"),
             2},
        Case{{"table", "-f", "map_seg7", "--shape", "B=abcdefgdp"},
             "",
             "",
             Usage("segcode-cli table", "--shape 'B=abcdefgdp': map_seg7 has no bit for dp"),
             2},
        Case{{"detect", "-f", "map_seg7", "0x3F"},
             "",
             "",
             Usage("segcode-cli detect", "CODE: a map_seg7 file is read from standard input"),
             2},
        Case{
            {"decode", "-f", "hex"},
            "",
            "",
            Usage("segcode-cli decode",
                  "--format 'hex': codes are read as text, or as a map_seg7 file with -f map_seg7"),
            2}));

// A frame is the full memory image of a board, unused bytes included. On tm1637-4 the colon is
// wired to the dp of the second digit, so 12:34 turns 0x5B into 0xDB; on ht16k33-4 it is a byte of
// its own, 0x02 at offset 4. Rotated, the digits come out as 4, 3, 2, 1 turned, but the colon
// still belongs to the second position, so the turned 3, 0x79, becomes 0xF9. With --dp off the
// points disappear and the colon stays. Text that does not fit the board is an error, never cut.
INSTANTIATE_TEST_SUITE_P(
    Frame, Program,
    testing::Values(
        // Images from each preset's datasheet or driver: the TM1637 clock's colon on the second
        // digit's dp, the HT16K33 backpack's rows, the MAX7219's registers from the right.
        Case{{"frame", "--board", "tm1637-4", "12:34"}, "", "0x06 0xDB 0x4F 0x66\n", "", 0},
        Case{{"frame", "--board", "ht16k33-4", "12:34"},
             "",
             "0x06 0x00 0x5B 0x00 0x02 0x00 0x4F 0x00 0x66 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n",
             "",
             0},
        Case{{"frame", "-b", "tm1637-6", "-f", "c", "123456"},
             "",
             "/* Board: digits=6 bytes=6 offsets=2,1,0,5,4,3. Wiring, bit 7 to bit 0: dp g f e d c "
             "b a. Common cathode. */\nconst uint8_t segcode_frame[6] = {0x4F, 0x5B, 0x06, 0x7D, "
             "0x6D, 0x66};\n",
             "",
             0},
        Case{{"frame", "-b", "max7219-8", "-f", "python", "12345678"},
             "",
             "# Board: digits=8 bytes=8 offsets=7,6,5,4,3,2,1,0. Wiring, bit 7 to bit 0: dp a b c "
             "d e f g. Common cathode.\nsegcode_frame = (0x7F, 0x70, 0x5F, 0x5B, 0x33, 0x79, 0x6D, "
             "0x30)\n",
             "",
             0},
        Case{{"frame", "-b", "max7219-8", "1"},
             "",
             "0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x30\n",
             "",
             0},
        Case{{"frame", "-b", "max7219-8", "-w", "dp-a", "1"},
             "",
             "0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x06\n",
             "",
             0},
        Case{{"frame", "-b", "tm1637-4", "--align", "right", "1.5"},
             "",
             "0x00 0x00 0x86 0x6D\n",
             "",
             0},
        Case{{"frame", "-b", "tm1637-4", "-f", "raw", "12:34"},
             "",
             "\x06"
             "\xDB"
             "Of",
             "",
             0},
        Case{{"frame", "-b", "tm1637-4", "--anode", "12:34"}, "", "0xF9 0x24 0xB0 0x99\n", "", 0},
        Case{{"frame", "-b", "tm1637-4", "--rotate", "12:34"}, "", "0x74 0xF9 0x5B 0x30\n", "", 0},
        // The common-anode TM1638 board: its drivers put the leftmost digit at bit 7 of every
        // segment's byte; the same board wired from SEG1 has it at bit 0.
        Case{{"frame", "-b", "tm1638-anode", "1."},
             "",
             "0x00 0x00 0x80 0x00 0x80 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x80 0x00\n",
             "",
             0},
        Case{{"frame", "-b", "tm1638-anode-seg", "1."},
             "",
             "0x00 0x00 0x01 0x00 0x01 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x01 0x00\n",
             "",
             0},
        // Preset names are read in any case, as the words of a description are.
        Case{{"frame", "-b", "TM1637-4", "12:34"}, "", "0x06 0xDB 0x4F 0x66\n", "", 0},
        // A 74HC595 module sends a segment byte and its digit's select byte for each digit.
        Case{{"frame", "-b", "digits=4;offsets=0,2,4,6;constant=1:0x01,3:0x02,5:0x04,7:0x08",
              "--anode", "-f", "c", "1234"},
             "",
             "/* Board: digits=4 bytes=8 offsets=0,2,4,6 constant=1:0x01,3:0x02,5:0x04,7:0x08. "
             "Wiring, bit 7 to bit 0: dp g f e d c b a. Common anode. */\nconst uint8_t "
             "segcode_frame[8] = {0xF9, 0x01, 0xA4, 0x02, 0xB0, 0x04, 0x99, 0x08};\n",
             "",
             0},
        Case{{"frame", "--digits", "3", "--order", "2,1,0", "--colon", "dp1", "1:23"},
             "",
             "0x4F 0x5B 0x86\n",
             "",
             0},
        Case{{"frame", "-b", "digits=2;bytes=3;colon=2.0;colon-after=1", "1:2"},
             "",
             "0x06 0x5B 0x01\n",
             "",
             0},
        Case{{"frame", "-b", "tm1637-4"}, "12:34\n", "0x06 0xDB 0x4F 0x66\n", "", 0},
        Case{{"frame", "-b", "tm1637-4", "--art", "12:34"},
             "",
             "     _   _\n  |  _|  _| |_|\n  | |_   _|   |\n",
             "",
             0},
        // The alphanumeric backpack: its library's font words A 0x00F7, B 0x128F, C 0x0039,
        // D 0x120F, low byte first, in the 16 bytes of the HT16K33's display RAM.
        Case{{"frame", "-b", "ht16k33-14x4", "ABCD"},
             "",
             "0xF7 0x00 0x8F 0x12 0x39 0x00 0x0F 0x12 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n",
             "",
             0},
        // Its 1 is b and c alone (0x0006), DP 0x4000; the segcode font's 1 has the flag j.
        Case{{"frame", "-b", "ht16k33-14x4", "-f", "c", "1."},
             "",
             "/* Board: digits=4 bytes=16 segments=14 width=2 offsets=0,2,4,6. Wiring, bit 15 to "
             "bit 0: -,dp,m,l,k,j,i,h,g2,g1,f,e,d,c,b,a. Common cathode. Font adafruit. */\nconst "
             "uint8_t segcode_frame[16] = {0x06, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
             "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};\n",
             "",
             0},
        Case{{"frame", "-b", "ht16k33-14x4", "--font", "segcode", "71"},
             "",
             "0x07 0x00 0x06 0x04 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n",
             "",
             0},
        Case{{"frame", "-b", "ht16k33-14x4", "--rotate", "--align", "right", "BA"},
             "",
             "0xFE 0x00 0x79 0x12 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n",
             "",
             0},
        Case{{"frame", "-b", "ht16k33-14x4", "--font", "linux", "--shape", "A=a b c", "--wiring",
              "linux", "AB"},
             "",
             "0x07 0x00 0x8F 0x12 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n",
             "",
             0},
        // A dp the wiring has no bit for, asked by --dp on or a shape, would be dropped unseen.
        Case{{"frame", "-b", "ht16k33-14x4", "--font", "linux", "--shape", "A=a b c", "--wiring",
              "linux", "--dp", "on", "AB"},
             "",
             "",
             Usage("segcode-cli frame", "--dp on: dp is held lit, and wiring 'linux' drives none"),
             2},
        Case{{"frame", "-b", "ht16k33-14x4", "-w", "linux", "--shape", "A=a b c dp", "AB"},
             "",
             "",
             Usage("segcode-cli frame",
                   "--shape 'A=a b c dp': lights dp, and wiring 'linux' drives none"),
             2},
        Case{{"frame", "-b", "ht16k33-14x4", "--art", "1"}, "", "\n    |\n\n    |\n\n", "", 0},
        Case{{"frame", "-b", "ht16k33-14x4", "-w", "linux", "A.B"},
             "",
             "",
             "segcode-cli: TEXT: '.' (character 2) needs a dp, and wiring 'linux' drives none\n",
             1},
        Case{{"frame", "-b", "ht16k33-14x4", "ABCDE"},
             "",
             "",
             "segcode-cli: TEXT: the text has more than 4 digits, the board 4 (animate --scroll "
             "shows it all)\n",
             1},
        Case{{"frame", "-b", "ht16k33-14x4", "--wiring", "dp-a1", "A"},
             "",
             "",
             "segcode-cli: --wiring 'dp-a1': 'dp-a1' is a preset of another kind of digit (16 "
             "segments)\nRun 'segcode-cli frame --help' for usage.\n",
             2},
        Case{{"frame", "-b", "tm1637-4", "12345"},
             "",
             "",
             "segcode-cli: TEXT: the text has more than 4 digits, the board 4 (animate --scroll "
             "shows it all)\n",
             1},
        Case{{"frame", "-b", "tm1638", "12:34"},
             "",
             "",
             "segcode-cli: TEXT: ':' after digit 2: the board has no colon\n",
             1},
        Case{{"frame", "-b", "tm1637-4", "1:234"},
             "",
             "",
             "segcode-cli: TEXT: ':' after digit 1: the board's colon is after digit 2\n",
             1},
        Case{{"frame", "-b", "tm1637-4", "1K"},
             "",
             "",
             "segcode-cli: TEXT: 'K' (character 2) has no shape\n",
             1},
        Case{{"frame", "-b", "tm1639", "1"},
             "",
             "",
             "segcode-cli: --board 'tm1639': neither a preset (tm1637-4, tm1637-6, ht16k33-4, "
             "ht16k33-14x4, max7219-8, tm1638, tm1638-anode, tm1638-anode-seg), a description such "
             "as digits=4, nor a file\nRun 'segcode-cli frame --help' for usage.\n",
             2},
        Case{{"frame", "1"},
             "",
             "",
             "segcode-cli: a board is needed: give --board (such as tm1637-4) or --digits\nRun "
             "'segcode-cli frame --help' for usage.\n",
             2},
        Case{{"frame", "-b", "tm1637-4", "--digits", "4", "1"},
             "",
             "",
             "segcode-cli: --board: give either --board or --digits, --order, --offsets and "
             "--colon\nRun 'segcode-cli frame --help' for usage.\n",
             2},
        Case{{"frame", "-b", "tm1637-4", "--align", "middle", "1"},
             "",
             "",
             "segcode-cli: --align 'middle': not a choice (left, right)\nRun 'segcode-cli frame "
             "--help' for usage.\n",
             2},
        Case{{"frame", "-b", "digits=4 bytes=4 colon=9.0", "1"},
             "",
             "",
             "segcode-cli: --board 'digits=4 bytes=4 colon=9.0': the board uses 10 bytes but has "
             "4\nRun 'segcode-cli frame --help' for usage.\n",
             2},
        Case{{"frame", "--digits", "4", "--order", "1,0", "1"},
             "",
             "",
             "segcode-cli: the board options: digits=4 but 2 places are given\nRun 'segcode-cli "
             "frame --help' for usage.\n",
             2},
        // An option's value is one word of the board, whatever it holds.
        Case{{"frame", "--digits", "4 colon=dp2", "12:34"},
             "",
             "",
             "segcode-cli: the board options: 'digits=4 colon=dp2': a number is expected\nRun "
             "'segcode-cli frame --help' for usage.\n",
             2},
        Case{{"frame", "-b", "tm1637-4", "-f", "bin", "1"},
             "",
             "",
             "segcode-cli: --format 'bin': binary codes is made by 'encode', 'table' and 'convert' "
             "only\nRun 'segcode-cli frame --help' for usage.\n",
             2},
        // Fonts and --dp apply to a board's digits; the colon on a dp stays lit with --dp off.
        Case{{"frame", "-b", "tm1637-4", "--font", "linux", "KIt"},
             "",
             "0x76 0x06 0x78 0x00\n",
             "",
             0},
        Case{{"frame", "-b", "tm1637-4", "--dp", "off", "1.2:3.4"},
             "",
             "0x06 0xDB 0x4F 0x66\n",
             "",
             0},
        // The LED&KEY board's LEDs are bit 0 of the odd bytes.
        Case{{"frame", "-b", "tm1638", "--leds", "10000001", "8"},
             "",
             "0x7F 0x01 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x01\n",
             "",
             0},
        Case{{"frame", "-b", "tm1638", "--leds", "102", "8"},
             "",
             "",
             Usage("segcode-cli frame",
                   "--leds '102': up to 8 of 1 (lit) and 0 (dark), the first LED first"),
             2},
        Case{{"frame", "-b", "tm1637-4", "--leds", "1", "8"},
             "",
             "",
             Usage("segcode-cli frame", "--leds '1': the board has no LEDs"),
             2}));

// A marquee starts with only the first digit at the right edge and ends with only the last one at
// the left, so it has the text's digits plus the board's minus one frames: 12345 on four digits
// gives 5 + 4 - 1 = 8. A point shares its digit's frame and adds none. The seven-segment spinner
// goes through a to f, 0x01 to 0x20, and its seventh frame is the first again. Common anode
// inverts the digits' bytes only; memory that no digit uses stays 0. Raw rows need explicit
// lengths because dark bytes are zeros.
INSTANTIATE_TEST_SUITE_P(
    Animate, Program,
    testing::Values(
        // frame --scroll is the marquee of its text, the name of several frames by default.
        Case{{"frame", "-b", "tm1637-4", "--scroll", "12345"},
             "",
             "0x00 0x00 0x00 0x06\n0x00 0x00 0x06 0x5B\n0x00 0x06 0x5B 0x4F\n0x06 0x5B 0x4F 0x66\n"
             "0x5B 0x4F 0x66 0x6D\n0x4F 0x66 0x6D 0x00\n0x66 0x6D 0x00 0x00\n0x6D 0x00 0x00 0x00\n",
             "",
             0},
        Case{{"frame", "-b", "digits=2", "--scroll", "-f", "python"},
             "HI\n",
             "# Board: digits=2 bytes=2 offsets=0,1. Wiring, bit 7 to bit 0: dp g f e d c b a. "
             "Common cathode.\nsegcode_frames_STEP_MS = 200\nsegcode_frames = (\n"
             "    (0x00, 0x76),\n    (0x76, 0x30),\n    (0x30, 0x00),\n)\n",
             "",
             0},
        Case{{"animate", "-b", "tm1637-4", "--scroll", "HI"},
             "",
             "0x00 0x00 0x00 0x76\n0x00 0x00 0x76 0x30\n0x00 0x76 0x30 0x00\n0x76 0x30 0x00 "
             "0x00\n0x30 0x00 0x00 0x00\n",
             "",
             0},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--frames", "8"},
             "",
             "0x01 0x01 0x01 0x01\n0x02 0x02 0x02 0x02\n0x04 0x04 0x04 0x04\n0x08 0x08 0x08 "
             "0x08\n0x10 0x10 0x10 0x10\n0x20 0x20 0x20 0x20\n0x01 0x01 0x01 0x01\n0x02 0x02 0x02 "
             "0x02\n",
             "",
             0},
        Case{{"animate", "-b", "tm1637-4", "--scroll", "1", "-f", "c", "--step-ms", "50", "--name",
              "hi"},
             "",
             "/* Board: digits=4 bytes=4 offsets=0,1,2,3 colon=dp2 colon-after=2. Wiring, bit 7 to "
             "bit 0: dp g f e d c b a. Common cathode. */\nconst unsigned hi_STEP_MS = 50;\nconst "
             "uint8_t hi[4][4] = {\n    {0x00, 0x00, 0x00, 0x06},\n    {0x00, 0x00, 0x06, 0x00},\n "
             "   {0x00, 0x06, 0x00, 0x00},\n    {0x06, 0x00, 0x00, 0x00},\n};\n",
             "",
             0},
        Case{{"animate", "-b", "ht16k33-4", "--chase", "--frames", "2", "-f", "python"},
             "",
             "# Board: digits=4 bytes=16 offsets=0,2,6,8 colon=4.1 colon-after=2. Wiring, bit 7 to "
             "bit 0: dp g f e d c b a. Common cathode.\nsegcode_frames_STEP_MS = "
             "200\nsegcode_frames = (\n    (0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
             "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00),\n    (0x00, 0x00, 0x01, 0x00, 0x00, 0x00, "
             "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00),\n)\n",
             "",
             0},
        // Raw frames hold zero bytes, so these outputs are given with their length.
        Case{{"animate", "-b", "tm1637-4", "--blink", "12:34", "-f", "raw"},
             "",
             std::string("\x06\xDBOf\0\0\0\0", 8),
             "",
             0},
        Case{{"animate", "-b", "digits=2", "--scroll", "-", "-f", "raw"},
             "AB\n",
             std::string("\0ww\x7C\x7C\0", 6),
             "",
             0},
        Case{{"animate", "-b", "digits=2", "--scroll", "-", "-f", "c"},
             "A.B\n",
             "/* Board: digits=2 bytes=2 offsets=0,1. Wiring, bit 7 to bit 0: dp g f e d c b a. "
             "Common cathode. */\nconst unsigned segcode_frames_STEP_MS = 200;\nconst uint8_t "
             "segcode_frames[3][2] = {\n    {0x00, 0xF7},\n    {0xF7, 0x7C},\n    {0x7C, "
             "0x00},\n};\n",
             "",
             0},
        Case{{"animate", "-b", "digits=2", "--spinner", "--art", "--frames", "3"},
             "",
             " _   _\n            |   |\n                      |   |\n",
             "",
             0},
        Case{{"animate", "-b", "digits=2", "--spinner", "--art", "--play", "--frames", "2"},
             "",
             " _   _\n            |   |\n\n",
             "",
             0},
        // Boards of wide digits, in the backpack library's font words (A 0x00F7, B 0x128F,
        // C 0x0039, D 0x120F, 1 0x0006, DP 0x4000) low byte first, the RAM's last 8 bytes 0.
        // frame --scroll of a text longer than the board is its marquee, as on seven segments.
        Case{{"frame", "-b", "ht16k33-14x4", "--scroll", "ABCD1"},
             "",
             "0x00 0x00 0x00 0x00 0x00 0x00 0xF7 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
             "0x00 0x00 0x00 0x00 0xF7 0x00 0x8F 0x12 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
             "0x00 0x00 0xF7 0x00 0x8F 0x12 0x39 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
             "0xF7 0x00 0x8F 0x12 0x39 0x00 0x0F 0x12 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
             "0x8F 0x12 0x39 0x00 0x0F 0x12 0x06 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
             "0x39 0x00 0x0F 0x12 0x06 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
             "0x0F 0x12 0x06 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
             "0x06 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n",
             "",
             0},
        Case{{"animate", "-b", "digits=2;segments=14;width=2", "--scroll", "-", "-f", "python"},
             "A.B\n",
             "# Board: digits=2 bytes=4 segments=14 width=2 offsets=0,2. Wiring, bit 15 to bit 0: "
             "-,dp,m,l,k,j,i,h,g2,g1,f,e,d,c,b,a. Common cathode.\nsegcode_frames_STEP_MS = "
             "200\nsegcode_frames = (\n    (0x00, 0x00, 0xF7, 0x40),\n    (0xF7, 0x40, 0x8F, "
             "0x12),\n    (0x8F, 0x12, 0x00, 0x00),\n)\n",
             "",
             0},
        // The digits' words flip on common anode; the RAM no digit uses stays 0.
        Case{{"animate", "-b", "ht16k33-14x4", "--scroll", "-", "-f", "raw", "--anode"},
             "A",
             std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x08\xFF\0\0\0\0\0\0\0\0"
                         "\xFF\xFF\xFF\xFF\x08\xFF\xFF\xFF\0\0\0\0\0\0\0\0"
                         "\xFF\xFF\x08\xFF\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0"
                         "\x08\xFF\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0",
                         64),
             "",
             0},
        Case{{"animate", "-b", "ht16k33-14x4", "--chase", "--frames", "3", "-f", "c", "--name",
              "run", "--step-ms", "40"},
             "",
             "/* Board: digits=4 bytes=16 segments=14 width=2 offsets=0,2,4,6. Wiring, bit 15 to "
             "bit 0: -,dp,m,l,k,j,i,h,g2,g1,f,e,d,c,b,a. Common cathode. Font adafruit. */\nconst "
             "unsigned run_STEP_MS = 40;\nconst uint8_t run[3][16] = {\n    {0x01, 0x00, 0x00, "
             "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},\n    "
             "{0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
             "0x00, 0x00},\n    {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
             "0x00, 0x00, 0x00, 0x00, 0x00},\n};\n",
             "",
             0},
        // LEDs given with --leds are lit in every frame, of made animations and marquees alike.
        Case{{"animate", "-b", "tm1638", "--spinner", "--frames", "2", "--leds", "1"},
             "",
             "0x01 0x01 0x01 0x00 0x01 0x00 0x01 0x00 0x01 0x00 0x01 0x00 0x01 0x00 0x01 0x00\n"
             "0x02 0x01 0x02 0x00 0x02 0x00 0x02 0x00 0x02 0x00 0x02 0x00 0x02 0x00 0x02 0x00\n",
             "",
             0},
        Case{{"frame", "-b", "digits=2;leds=2.0,2.1", "--scroll", "--leds", "01", "-f", "raw", "1"},
             "",
             std::string("\0\x06\x02\x06\0\x02", 6),
             "",
             0},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--leds", "1"},
             "",
             "",
             Usage("segcode-cli animate", "--leds '1': the board has no LEDs"),
             2},
        // Sixteen segments: a1, a2, b, c, d2, d1 ... are bits 0, 1, 2, 3, 5, 4 in the default
        // wiring.
        Case{{"animate", "-b", "digits=1;segments=16;width=2", "--spinner"},
             "",
             "0x01 0x00\n0x02 0x00\n0x04 0x00\n0x08 0x00\n0x20 0x00\n0x10 0x00\n0x40 0x00\n0x80 "
             "0x00\n",
             "",
             0},
        // Upside down the text starts at the last word, B and A turned.
        Case{{"animate", "-b", "digits=2;segments=14;width=2", "--blink", "AB", "--rotate"},
             "",
             "0x79 0x12 0xFE 0x00\n0x00 0x00 0x00 0x00\n",
             "",
             0},
        Case{{"animate", "-b", "digits=2;segments=14;width=2", "--spinner", "--art", "--frames",
              "2"},
             "",
             " ---   ---\n                 |     |\n\n\n\n",
             "",
             0},
        Case{{"animate", "-b", "ht16k33-14x4", "--wiring", "linux", "--scroll", "A."},
             "",
             "",
             "segcode-cli: --scroll: '.' (character 2) needs a dp, and wiring 'linux' drives "
             "none\n",
             1},
        Case{{"animate", "-b", "ht16k33-14x4", "--scroll", "A\u00E9"},
             "",
             "",
             "segcode-cli: --scroll: U+00E9 (character 2) has no shape\n",
             1},
        Case{{"animate", "-b", "ht16k33-14x4", "--blink", "ABCDE"},
             "",
             "",
             "segcode-cli: --blink: the text has 5 digits, the board 4\n",
             1},
        Case{{"animate", "-b", "tm1637-4"},
             "",
             "",
             "segcode-cli: give one of --scroll, --spinner, --chase and --blink\nRun 'segcode-cli "
             "animate --help' for usage.\n",
             2},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--chase"},
             "",
             "",
             "segcode-cli: --scroll, --spinner, --chase and --blink: give only one\nRun "
             "'segcode-cli animate --help' for usage.\n",
             2},
        Case{{"animate", "-b", "tm1637-4", "--scroll", "1", "--frames", "3"},
             "",
             "",
             "segcode-cli: --frames: a marquee has the frames of its text\nRun 'segcode-cli "
             "animate --help' for usage.\n",
             2},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--play"},
             "",
             "",
             "segcode-cli: --play: only with --art\nRun 'segcode-cli animate --help' for usage.\n",
             2},
        Case{{"animate", "-b", "tm1637-4", "--spinner", "--frames", "0"},
             "",
             "",
             "segcode-cli: --frames: at least 1\nRun 'segcode-cli animate --help' for usage.\n",
             2},
        Case{{"animate", "-b", "tm1637-4", "--scroll", "12K"},
             "",
             "",
             "segcode-cli: --scroll: 'K' (character 3) has no shape\n",
             1},
        Case{{"animate", "-b", "tm1637-4", "--blink", "12345"},
             "",
             "",
             "segcode-cli: --blink: the text has 5 digits, the board 4\n",
             1},
        Case{{"animate", "-b", "tm1637-4", "--scroll", "-"},
             "12\n3\xFF"
             "",
             "",
             "segcode-cli: --scroll: byte 0xFF (byte offset 4) is not UTF-8\n",
             1}));

// The text says what the image shows, and detect finds where each digit lies. For 123456 the code
// of 1, 0x06, is at byte 2, that of 2 at byte 1 and that of 3 at byte 0, hence
// offsets=2,1,0,5,4,3. Several fitting layouts are an error that lists a few. The count for 12 on
// 14 segments follows from its codes 0x0406 and 0x00DB: b is fixed, c and j have 2 orders, a, d,
// e, g1 and g2 have 120, and the other six segments go into 8 free bits in 20160 ways, 2 * 120 *
// 20160 = 4838400.
INSTANTIATE_TEST_SUITE_P(
    DetectImage, Program,
    testing::Values(
        // The layouts come back as the options that make frame write the image again.
        Case{{"detect", "--image", "123456", "--known-wiring", "dp-a", "0x4F", "0x5B", "0x06",
              "0x7D", "0x6D", "0x66"},
             "",
             "--board digits=6;bytes=6;offsets=2,1,0,5,4,3 --wiring dp-a\n",
             "",
             0},
        Case{{"detect", "--image", "04:57", "0x3F", "0xE6", "0x6D", "0x07"},
             "",
             "--board digits=4;bytes=4;offsets=0,1,2,3;colon=dp2;colon-after=2 --wiring dp-a\n",
             "",
             0},
        Case{{"detect", "--image", "0457", "0x3F", "0", "0x66", "0", "0x02", "0", "0x6D", "0",
              "0x07", "0", "0", "0", "0", "0", "0", "0"},
             "",
             "",
             "segcode-cli: no layout shows '0457' in these 16 bytes: each character needs a byte "
             "of its own and the other bytes dark\n",
             1},
        Case{{"detect", "--image", "04:57", "0x3F", "0", "0x66", "0", "0x02", "0", "0x6D", "0",
              "0x07", "0", "0", "0", "0", "0", "0", "0"},
             "",
             "--board digits=4;bytes=16;offsets=0,2,6,8;colon=4.1;colon-after=2 --wiring dp-a\n",
             "",
             0},
        Case{{"detect", "--image", "12345678", "0x7F", "0x70", "0x5F", "0x5B", "0x33", "0x79",
              "0x6D", "0x30"},
             "",
             "--board digits=8;bytes=8;offsets=7,6,5,4,3,2,1,0 --wiring max7219\n",
             "",
             0},
        Case{
            {"detect", "--image", "0457", "--known-wiring", "dp-a", "0xC0", "0x99", "0x92", "0xF8"},
            "",
            "--board digits=4;bytes=4;offsets=0,1,2,3 --wiring dp-a --anode\n",
            "",
            0},
        Case{{"detect", "--image", "123456", "0x4F", "0x5B", "0x06", "0x7D", "0x6D", "0x66"},
             "",
             "",
             "segcode-cli: 2 layouts fit these 6 bytes (--board "
             "digits=6;bytes=6;offsets=2,1,0,5,4,3 --wiring dp,g,f,e,a,c,b,d | --board "
             "digits=6;bytes=6;offsets=2,1,0,5,4,3 --wiring dp-a); the digits are at bytes "
             "2,1,0,5,4,3 in each: give --known-wiring, or a text that lights each segment for "
             "other digits, such as 0457\n",
             1},
        Case{{"detect", "--image", "12", "0x06", "0x06"},
             "",
             "",
             "segcode-cli: no layout shows '12' in these 2 bytes: each character needs a byte of "
             "its own and the other bytes dark\n",
             1},
        Case{{"detect", "--image", "1.2", "0x06", "0x06"},
             "",
             "",
             "segcode-cli: --image '1.2': '.' cannot be told in an image: the text is characters "
             "with a shape and no spaces or points\nRun 'segcode-cli detect --help' for usage.\n",
             2},
        Case{{"detect", "--image", "12", "--chars", "12", "0x06", "0x5B"},
             "",
             "",
             "segcode-cli: --chars: with --image the text names the characters\nRun 'segcode-cli "
             "detect --help' for usage.\n",
             2},
        Case{{"detect", "--known-wiring", "dp-a", "0x3F"},
             "",
             "",
             "segcode-cli: --known-wiring: only with --image\nRun 'segcode-cli detect --help' for "
             "usage.\n",
             2},
        // The common-anode TM1638 board's image of 12345678 as frame --board tm1638-anode
        // writes it: segment s in byte 2s, digit i in bit i.
        Case{{"detect", "--image", "12345678", "0xF6", "0x00", "0xCF", "0x00", "0xFD", "0x00",
              "0xB6", "0x00", "0xA2", "0x00", "0xB8", "0x00", "0xBE", "0x00", "0x00", "0x00"},
             "",
             "--board digits=8;bytes=16;transposed=0,2,4,6,8,10,12,14;offsets=0,1,2,3,4,5,6,7 "
             "--wiring dp-a\n",
             "",
             0},
        Case{{"detect", "--image", "123", "0x06", "0x07", "0x05", "0x06", "0x02", "0", "0x06", "0"},
             "",
             "",
             "segcode-cli: 12 layouts fit these 8 bytes (--board "
             "digits=3;bytes=8;transposed=0,1,2,3,4,5,6,7;offsets=0,1,2 --wiring dp-a | --board "
             "digits=3;bytes=8;transposed=0,1,2,3,4,7,6,5;offsets=0,1,2 --wiring dp-a | --board "
             "digits=3;bytes=8;transposed=0,1,2,6,4,5,3,7;offsets=0,1,2 --wiring dp-a | --board "
             "digits=3;bytes=8;transposed=0,1,2,6,4,7,3,5;offsets=0,1,2 --wiring dp-a | ...); the "
             "digits are bits 0,1,2 in each: a text that lights each segment for other digits, "
             "such as 0457, tells the segments' bytes apart\n",
             1},
        // Digits alike fit a great many wirings in every order; the answer stops at the first
        // few rather than trying them all, which took minutes.
        Case{{"detect", "--image", "11111", "0", "0", "0", "0x30", "0x30", "0x30", "0x30", "0x30"},
             "",
             "",
             "segcode-cli: 64 or more layouts fit these 8 bytes (--board "
             "digits=5;bytes=8;offsets=3,4,5,6,7 --wiring a,d,b,c,e,f,g,dp | --board "
             "digits=5;bytes=8;offsets=3,4,5,6,7 --wiring a,d,b,c,e,f,dp,g | --board "
             "digits=5;bytes=8;offsets=3,4,5,6,7 --wiring a,d,b,c,e,g,f,dp | --board "
             "digits=5;bytes=8;offsets=3,4,5,6,7 --wiring a,d,b,c,e,g,dp,f | ...); the digits are "
             "at bytes 3,4,5,6,7 in each: give --known-wiring, or a text that lights each segment "
             "for other digits, such as 0457\n",
             1},
        Case{{"detect", "--image", "88888888", "0xFF", "0", "0xFF", "0", "0xFF", "0", "0xFF", "0",
              "0xFF", "0", "0xFF", "0", "0xFF", "0", "0", "0"},
             "",
             "",
             "segcode-cli: --image '88888888': too many digits alike to tell their bits apart: use "
             "a text of different digits, such as 12345678\nRun 'segcode-cli detect --help' for "
             "usage.\n",
             2},
        // frame --rotate of a clock: the digits turned and in reverse order, the colon the dp
        // of the digit after it.
        Case{{"detect", "--image", "12:34", "--known-wiring", "dp-a", "0x74", "0xF9", "0x5B",
              "0x30"},
             "",
             "--board digits=4;bytes=4;offsets=0,1,2,3;colon=dp2;colon-after=2 --wiring dp-a "
             "--rotate\n",
             "",
             0},
        // A 7 with f is found in the fonts with their variants, or in the drawing given; a
        // drawing given is the only one tried.
        Case{
            {"detect", "--image", "1237", "--known-wiring", "dp-a", "0x06", "0x5B", "0x4F", "0x27"},
            "",
            "--board digits=4;bytes=4;offsets=0,1,2,3 --wiring dp-a --hooked-seven\n",
            "",
            0},
        Case{{"detect", "--image", "1237", "--known-wiring", "dp-a", "--hooked-seven", "0x06",
              "0x5B", "0x4F", "0x27"},
             "",
             "--board digits=4;bytes=4;offsets=0,1,2,3 --wiring dp-a --hooked-seven\n",
             "",
             0},
        Case{{"detect", "--image", "1237", "--known-wiring", "dp-a", "--font", "segcode", "0x06",
              "0x5B", "0x4F", "0x27"},
             "",
             "",
             "segcode-cli: no layout shows '1237' in these 4 bytes with --known-wiring dp-a: each "
             "character needs a byte of its own and the other bytes dark\n",
             1},
        Case{{"detect", "--image", "KI", "--font", "linux", "--known-wiring", "dp-a", "0x76",
              "0x06"},
             "",
             "--board digits=2;bytes=2;offsets=0,1 --wiring dp-a --font linux\n",
             "",
             0},
        Case{{"detect", "--image", "79", "--shape", "7=a b c f", "--no-tails", "--known-wiring",
              "dp-a", "0x27", "0x67"},
             "",
             "--board digits=2;bytes=2;offsets=0,1 --wiring dp-a --no-tails --shape 7=a,b,c,f\n",
             "",
             0},
        // With the wiring known, a text of different characters decides every digit's byte.
        Case{{"detect",         "--image", "0123456789AbCdEF",
              "--known-wiring", "dp-a",    "0x3F",
              "0x06",           "0x5B",    "0x4F",
              "0x66",           "0x6D",    "0x7D",
              "0x07",           "0x7F",    "0x6F",
              "0x77",           "0x7C",    "0x39",
              "0x5E",           "0x79",    "0x71"},
             "",
             "--board digits=16;bytes=16;offsets=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15 --wiring "
             "dp-a\n",
             "",
             0},
        Case{{"detect", "--hooked-seven", "0x3F"},
             "",
             "",
             Usage("segcode-cli detect",
                   "--hooked-seven: only with --image; a table's drawing is what detect finds"),
             2},
        Case{{"detect", "--segments", "14", "--image", "AB", "--no-tails", "0x01", "0x02", "0x03",
              "0x04"},
             "",
             "",
             Usage("segcode-cli detect",
                   "--no-tails: a drawing of seven segments, not of 14 segments"),
             2},
        Case{{"detect", "--image", "12", "--font", "adafruit", "0x06", "0x5B"},
             "",
             "",
             Usage("segcode-cli detect",
                   "--font 'adafruit': 'adafruit' is not a font (segcode, linux, linux-lc)"),
             2},
        // The backpack upside down, its 1 as its library draws it (b and c alone).
        Case{
            {"detect",  "--segments", "14",   "--image", "1234", "--known-wiring",
             "ht16k33", "0xF4",       "0x00", "0x79",    "0x00", "0xDB",
             "0x00",    "0x30",       "0x00", "0",       "0",    "0",
             "0",       "0",          "0",    "0",       "0"},
            "",
            "--board digits=4;bytes=16;segments=14;width=2;offsets=0,2,4,6 --wiring ht16k33 --font "
            "adafruit --rotate\n",
            "",
            0},
        // The alphanumeric backpack's words for 1234, the low byte first.
        Case{{"detect", "--segments", "14", "--image", "1234", "--known-wiring", "ht16k33", "0x06",
              "0x04", "0xDB", "0x00", "0x8F", "0x00", "0xE6", "0x00"},
             "",
             "--board digits=4;bytes=8;segments=14;width=2;offsets=0,2,4,6 --wiring ht16k33\n",
             "",
             0},
        Case{{"detect", "--segments", "14", "--image", "12", "0x06", "0x04", "0xDB", "0x00"},
             "",
             "",
             "segcode-cli: 4838400 layouts fit these 4 bytes (--board "
             "digits=2;bytes=4;segments=14;width=2;offsets=0,2 --wiring linux | --board "
             "digits=2;bytes=4;segments=14;width=2;offsets=0,2 --wiring "
             "-,m,-,l,k,j,i,h,g2,g1,f,e,d,c,b,a | --board "
             "digits=2;bytes=4;segments=14;width=2;offsets=0,2 --wiring "
             "m,-,-,l,k,j,i,h,g2,g1,f,e,d,c,b,a | --board "
             "digits=2;bytes=4;segments=14;width=2;offsets=0,2 --wiring "
             "-,-,l,m,k,j,i,h,g2,g1,f,e,d,c,b,a | ...); the digits are at bytes 0,2 in each: give "
             "--known-wiring, such as ht16k33 for 14 segments\n",
             1},
        Case{{"detect", "--segments", "14", "--image", "12", "--known-wiring", "ht16k33", "0x06",
              "0x04", "0xDB", "0x01"},
             "",
             "",
             "segcode-cli: no layout shows '12' in these 4 bytes with --known-wiring ht16k33: each "
             "character needs two bytes of its own, the low byte first, and the other bytes 0\n",
             1},
        Case{{"detect", "--segments", "16", "--image", "12", "--known-wiring", "dp-a1", "0x01",
              "0x02", "0x03", "0x04"},
             "",
             "",
             "segcode-cli: --known-wiring 'dp-a1': codes of 17 bits do not fit two-byte "
             "digits\nRun 'segcode-cli detect --help' for usage.\n",
             2},
        Case{{"detect", "--segments", "16", "--image", "1 2", "0x01", "0x02"},
             "",
             "",
             "segcode-cli: --image '1 2': ' ' cannot be told in an image: the text is ASCII "
             "characters that light a segment, with no spaces or points\nRun 'segcode-cli detect "
             "--help' for usage.\n",
             2}));

// What detect answers for an image, given to frame with the text, writes the image again.
TEST(ProgramDetectImage, AnswersWhatFrameWritesBack) {
  // One round trip: frame draws the text with these options, detect gets the bytes and the same
  // text, and frame runs again with detect's answer alone.
  struct Row {
    // The board and the way it is mounted or drawn. At least one element is needed, because the
    // trace message below takes the last one.
    std::vector<std::string> frame;
    // Handed to all three runs unchanged. It must be text that detect can tell in an image, with
    // no spaces or points; a colon is allowed where the board has one.
    std::string text;
    // Extra facts for detect. An empty list means that the image and the text must be enough to
    // find one layout; the other rows name the wiring, and for wide digits the number of segments.
    std::vector<std::string> detect;
  };
  // The rows differ in the way digits lie in memory: a byte for each digit, two bytes for each
  // wide digit, or transposed boards, where a byte holds one segment of all digits. Reversed
  // orders and offsets that do not rise are included because detect could otherwise pass by
  // assuming that digits follow one another.
  const std::vector<Row> rows{
      {{"--board", "tm1638-anode"}, "12345678", {}},
      {{"--board", "tm1638-anode", "--anode"}, "12345678", {}},
      {{"--board", "digits=8 bytes=16 transposed=14,12,10,8,6,4,2,0 offsets=7,6,5,4,3,2,1,0"},
       "04572318",
       {}},
      {{"--board", "digits=6 bytes=8 transposed=3,4,5,6,7,0,1,2 offsets=5,4,3,2,1,0 colon=dp2"},
       "04:5723",
       {"--known-wiring", "a-dp"}},
      {{"--board", "tm1637-6"}, "045723", {}},
      {{"--board", "ht16k33-14x4"}, "AB:Z", {"--segments", "14", "--known-wiring", "ht16k33"}},
      {{"--board", "digits=4 segments=14 width=2 bytes=16 order=3,2,1,0", "--anode"},
       "Wx1Z",
       {"--segments", "14", "--known-wiring", "ht16k33"}},
      {{"--board", "digits=4 segments=16 width=2 bytes=12 offsets=10,6,2,0"},
       "S16x",
       {"--segments", "16", "--known-wiring", "m-a1"}},
      // Turned and mirrored boards, fonts and digit variants.
      {{"--board", "tm1637-4", "--rotate"}, "04:57", {}},
      {{"--board", "max7219-8", "--mirror"}, "04572318", {}},
      {{"--board", "ht16k33-4", "--rotate", "--mirror"}, "04:57", {"--known-wiring", "dp-a"}},
      {{"--board", "tm1638-anode", "--rotate"}, "04572318", {}},
      {{"--board", "tm1637-6", "--hooked-seven", "--no-tails"},
       "796045",
       {"--known-wiring", "dp-a"}},
      {{"--board", "tm1637-4", "--font", "linux"}, "HEMP", {"--known-wiring", "dp-a"}},
      {{"--board", "ht16k33-14x4", "--mirror"},
       "71A2",
       {"--segments", "14", "--known-wiring", "ht16k33"}},
  };
  // A word is stored when the space or line feed behind it is met, so the text must end with one
  // of them; the outputs of frame and detect used here end with a line feed.
  const auto words = [](const std::string& line) {
    std::vector<std::string> split;
    std::string word;
    for (const char c : line) {
      if (c == ' ' || c == '\n') {
        // Two separators in a row, such as a space before a line feed, would otherwise give an
        // empty word and with it an empty argument.
        if (!word.empty()) {
          split.push_back(word);
        }
        word.clear();
      } else {
        word += c;
      }
    }
    return split;
  };
  for (const Row& row : rows) {
    // Names the row by its last board option and its text, since one test runs all rows and a line
    // number alone would not tell which of them failed.
    SCOPED_TRACE(row.frame.back() + " " + row.text);
    std::vector<std::string> frame{"frame"};
    frame.insert(frame.end(), row.frame.begin(), row.frame.end());
    frame.push_back(row.text);
    const Ran image = RunProgram(SEGCODE_CLI, frame, "");
    // Without a good image the later runs would fail for a reason of their own, so the test ends
    // here and shows what frame reported.
    ASSERT_EQ(image.status, 0) << image.err;
    std::vector<std::string> detect{"detect", "--image", row.text};
    detect.insert(detect.end(), row.detect.begin(), row.detect.end());
    // Each code becomes an argument of its own, after the options, so for a 16-byte board detect
    // gets sixteen codes.
    for (const std::string& code : words(image.out)) {
      detect.push_back(code);
    }
    const Ran found = RunProgram(SEGCODE_CLI, detect, "");
    ASSERT_EQ(found.status, 0) << found.err;
    std::vector<std::string> again{"frame"};
    // The answer can be split at spaces because detect writes the board description with
    // semicolons between its parts, so "--board digits=4;bytes=4;offsets=0,1,2,3" is exactly two
    // words.
    for (const std::string& word : words(found.out)) {
      again.push_back(word);
    }
    again.push_back(row.text);
    const Ran written = RunProgram(SEGCODE_CLI, again, "");
    EXPECT_EQ(written.status, 0) << written.err;
    // The images are compared, not the options: detect may describe a preset such as tm1637-6 by
    // its offsets, and that is right as long as the bytes are the same. The message shows the
    // answer that led to a difference.
    EXPECT_EQ(written.out, image.out) << found.out;
  }
}

// A board file as an editor writes it: a description with comments, or a preset's name, each
// ending with a line end.
TEST(ProgramBoardFile, ReadsTheDescriptionWithItsComments) {
  // One version of the board file and what frame must do with it. The arguments are the same for
  // all rows, so only the file's content explains a difference.
  struct Row {
    std::string file;
    std::string out;
    std::string err;
    int status;
  };
  // TempDir returns its path with a separator at the end, so the name is simply appended. The rows
  // take turns with this one file, and the path is also part of the message that the last row
  // expects.
  const std::string path = testing::TempDir() + "segcode_board_file_test.txt";
  // In the first row order=3,2,1,0 puts the fourth character first. The colon is on the dp of
  // digit 2, and that bit moves with its digit: the codes 0x06 0xDB 0x4F 0x66 come out backwards
  // with 0xDB still the code of 2. The second and third rows hold a preset's name instead of a
  // description, one of them with a comment and CR LF line ends. A key given twice is refused
  // rather than letting the last one win.
  const std::vector<Row> rows{
      {"# a clock wired right to left\ndigits = 4\norder = 3, 2, 1, 0\ncolon = dp2\n",
       "0x66 0x4F 0xDB 0x06\n", "", 0},
      {"tm1637-4\n", "0x06 0xDB 0x4F 0x66\n", "", 0},
      {"# the clock\r\nTM1637-4\r\n", "0x06 0xDB 0x4F 0x66\n", "", 0},
      {"digits=4\ncolon=dp2\ndigits=6\n", "",
       Usage("segcode-cli frame",
             "--board '" + path + "': 'digits=6': digits is given twice, first as 'digits=4'"),
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    {
      // Binary mode keeps the line ends as the row has them; in text mode Windows would turn each
      // line feed into CR LF. The block around the stream matters as well: its end closes the
      // file, so the content is on disk before the program opens it.
      std::ofstream file(path, std::ios::binary);
      file << row.file;
    }
    const Ran ran = RunProgram(SEGCODE_CLI, {"frame", "--board", path, "12:34"}, "");
    EXPECT_EQ(ran.out, row.out);
    EXPECT_EQ(ran.err, row.err);
    EXPECT_EQ(ran.status, row.status);
  }
  // Reached after failed rows too, because the loop uses only checks that let the test go on.
  std::remove(path.c_str());
}

// Builds the expected map by position from the fonts' codes and compares all 128 bytes, so a
// character that should be dark and is not fails as well.
TEST(ProgramKernelMap, WritesTheKernelsOneHundredAndTwentyEightBytes) {
  using namespace std::string_literals;
  // Dark everywhere to begin with. Control characters, the space and signs without a shape are
  // never written to below and so must be zero in the program's map.
  std::string expected(128, '\0');
  const std::string digits = "\x3F\x06\x5B\x4F\x66\x6D\x7D\x07\x7F\x6F"s;
  // A character used as a position is its ASCII value: '0' is 48, so the ten bytes replace entries
  // 48 to 57. The replacement must be as long as the range it replaces, or everything behind it
  // would shift.
  expected.replace('0', digits.size(), digits);
  // In the order A to Z. The s suffix matters here: letters without a shape, K and M among them,
  // are zero bytes, and a plain literal would end at the first of them.
  const std::string upper =
      "\x77\x7C\x39\x5E\x79\x71\x3D\x76\x30\x1E\x00\x38\x00\x37\x3F\x73\x67"
      "\x50\x6D\x78\x3E\x00\x00\x00\x6E\x5B"s;
  // Kept apart from the capitals because several letters are drawn differently in lower case; C is
  // 0x39 above and c is 0x58 here.
  const std::string lower =
      "\x77\x7C\x58\x5E\x79\x71\x3D\x74\x10\x1E\x00\x38\x00\x54\x5C\x73\x67"
      "\x50\x6D\x78\x1C\x00\x00\x00\x6E\x5B"s;
  // Guards the hand-typed strings. A byte left out would move the letters after it by one and also
  // make the map shorter than 128 bytes, which would look like a mistake of the program.
  ASSERT_EQ(upper.size(), 26U);
  ASSERT_EQ(lower.size(), 26U);
  expected.replace('A', 26, upper);
  expected.replace('a', 26, lower);
  // The signs that the default font draws, besides digits and letters. The degree sign has a shape
  // too but no entry, as it is not an ASCII character.
  expected['-'] = '\x40';
  expected['_'] = '\x08';
  expected['='] = '\x48';
  expected['"'] = '\x22';
  expected['\''] = '\x02';
  expected['['] = '\x39';
  expected[']'] = '\x0F';
  // Both runs must give the same bytes: -w dp-a names the order that the map has anyway, so it is
  // accepted and changes nothing.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"table", "-f", "map_seg7"},
        {"table", "-w", "dp-a", "--format", "map_seg7"}}) {
    const Ran ran = RunProgram(SEGCODE_CLI, arguments, "");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    // Compared inside EXPECT_TRUE so that a mismatch does not print 128 bytes of binary data into
    // the report.
    EXPECT_TRUE(ran.out == expected);
  }
  const Ran variants = RunProgram(SEGCODE_CLI, {"table", "-f", "map_seg7", "--no-tails"}, "");
  // Has to stop the test when it fails, because the next lines read the output by position.
  ASSERT_EQ(variants.out.size(), 128U);
  // A 6 with its tail is 0x7D; without it segment a, bit 0, is dark and 0x7C remains. In the same
  // way 9 goes from 0x6F to 0x67 by losing d, bit 3.
  EXPECT_EQ(variants.out['6'], '\x7C');
  EXPECT_EQ(variants.out['9'], '\x67');
}

// What detect prints makes table write the same codes again, for every preset, polarity and
// variant, for wirings that are none of the presets, and for tables as firmware has them: another
// font, letters drawn otherwise, dp held on, characters our font has no shape for.
TEST(ProgramDetect, TableWithTheDetectedOptionsWritesTheCodesBack) {
  // A table to write: the options for the first run and the characters it holds.
  struct Written {
    std::vector<std::string> options;
    // Empty means the default 0 to F. Then neither table nor detect is given any characters, so
    // the two defaults are checked against each other as well.
    std::string characters;
  };
  std::vector<Written> wrote;
  // Five wirings, two polarities and three drawings give 30 tables. The last two wirings are no
  // presets and must come back as lists of eight names.
  for (const char* wiring : {"dp-a", "a-dp", "max7219", "g,dp,c,a,f,b,e,d", "e,d,c,b,a,dp,g,f"}) {
    for (const char* anode : {"", "--anode"}) {
      for (const char* variant : {"", "--no-tails", "--hooked-seven"}) {
        std::vector<std::string> options{"--wiring", wiring};
        for (const char* option : {anode, variant}) {
          // An empty string in the lists above stands for "option not given". It must not be
          // passed on, as the program would take it for an argument.
          if (*option != '\0') {
            options.emplace_back(option);
          }
        }
        wrote.push_back({options, ""});
      }
    }
  }
  // From here on come tables that need more than a wiring to describe them: other fonts,
  // characters drawn by --shape, dp held on. They list their characters where the default 0 to F
  // would not contain the ones that matter.
  wrote.push_back({{"--font", "linux"}, "0123456789AbCdEFHIJLPUY-KMVWX!?"});
  wrote.push_back({{"--font", "linux-lc", "--anode", "--shape", "g=abcdfg", "--shape", "'=f"},
                   "0123456789HELPgo'"});
  wrote.push_back(
      {{"--wiring", "max7219", "--shape", "B=a b c d e f g dp", "--shape", "D=abcdef"}, ""});
  wrote.push_back({{"--anode", "--dp", "on"}, ""});
  wrote.push_back({{"--wiring", "a,b,c,d,e,f,g,dp", "--shape", "I=bc", "--shape", "i=c", "--shape",
                    "J=bcd", "--shape", "T=efg", "--shape", "K=blank", "--shape", "\xC2\xB1=bcg"},
                   "0123456789IiJTK\xC2\xB1 "});
  for (const Written& written : wrote) {
    std::vector<std::string> table{"table", "-f", "hex"};
    table.insert(table.end(), written.options.begin(), written.options.end());
    if (!written.characters.empty()) {
      table.push_back(written.characters);
    }
    if (!ArgumentsPassUnchanged(table)) {
      // Leaves out this table alone. A skip would end the test and drop the remaining tables,
      // although only the rows with characters outside ASCII can be affected.
      continue;
    }
    const Ran codes = RunProgram(SEGCODE_CLI, table, "");
    ASSERT_EQ(codes.status, 0) << codes.err;
    // The whole output of table, spaces and line feed included, is one argument here, as a quoted
    // paste would be.
    std::vector<std::string> detect{"detect", codes.out};
    if (!written.characters.empty()) {
      detect.insert(detect.end(), {"--chars", written.characters});
    }
    const Ran detected = RunProgram(SEGCODE_CLI, detect, "");
    ASSERT_EQ(detected.status, 0) << codes.out << detected.err;
    // A note would mean that detect saw something unusual in a table that the program wrote
    // itself.
    EXPECT_EQ(detected.err, "");

    // Split as a shell splits $(segcode-cli detect ...): at spaces, with no quotes.
    std::vector<std::string> again{"table"};
    // Only the first line without its line feed, which would otherwise stick to the last word.
    std::string line = detected.out.substr(0, detected.out.find('\n'));
    // Takes one word off the front in each round. For "--wiring dp-a" the space is at 8, so
    // "--wiring" is stored and "dp-a" remains; then no space is found, substr returns the rest,
    // and erasing the whole length leaves the line empty, which ends the loop.
    for (std::size_t space = line.find(' '); !line.empty(); space = line.find(' ')) {
      again.push_back(line.substr(0, space));
      line.erase(0, space == std::string::npos ? line.size() : space + 1);
    }
    again.insert(again.end(), {"-f", "hex"});
    if (!written.characters.empty()) {
      again.push_back(written.characters);
    }
    // The codes must match exactly, while detect is free to choose other options for the same
    // table. Its answer is printed on failure because it explains which codes changed.
    EXPECT_EQ(RunProgram(SEGCODE_CLI, again, "").out, codes.out) << detected.out;
  }
}

// Linux's map written out is read back as Linux's font; one character changed is named.
TEST(ProgramKernelMap, ReadBackByDecodeAndDetect) {
  const Ran map = RunProgram(SEGCODE_CLI, {"table", "-f", "map_seg7", "--font", "linux"}, "");
  // Stops here when the size is wrong, because a byte is replaced by position further down.
  ASSERT_EQ(map.out.size(), 128U);
  // Nothing but the font is answered: the map's wiring and polarity are fixed, so there is no
  // --wiring in the output as there is for a table of codes.
  const Ran detected = RunProgram(SEGCODE_CLI, {"detect", "-f", "map_seg7"}, map.out);
  EXPECT_EQ(detected.out, "--font linux\n");
  EXPECT_EQ(detected.status, 0);
  std::string changed = map.out;
  // 0x30 lights e and f, a 1 at the left edge, where Linux's map has another drawing for I. One
  // different entry must not make the font unrecognizable; it comes back as a single --shape.
  changed['I'] = '\x30';
  EXPECT_EQ(RunProgram(SEGCODE_CLI, {"detect", "-f", "map_seg7"}, changed).out,
            "--font linux --shape I=e,f\n");
  const Ran decoded = RunProgram(SEGCODE_CLI, {"decode", "-f", "map_seg7"}, map.out);
  EXPECT_EQ(decoded.status, 0);
  // One line for each of the 94 printable characters but space, which lights nothing.
  EXPECT_EQ(std::count(decoded.out.begin(), decoded.out.end(), '\n'), 94);
  // The line names K alone. Decoding the bare code 0x76 in the same font lists H, K, X and *, but
  // in a map the position already says which character is meant.
  EXPECT_NE(decoded.out.find("0x76\tb c e f g\tK\n"), std::string::npos) << decoded.out;
}

// Checks phrases of the help and not its full text, so wording may change as long as the usage
// line and the listed values stay.
TEST(ProgramHelp, EveryCommandHasHelpAndTheProgramAVersion) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                    {"encode", "--help"},
                                                    {"table", "-h"},
                                                    {"decode", "--help"}}) {
    const Ran ran = RunProgram(SEGCODE_CLI, arguments, "");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    EXPECT_NE(ran.out.find("Usage: segcode-cli"), std::string::npos) << ran.out;
    // Two arguments mean the help of one command. These three commands take a wiring; the help of
    // the program as a whole does not have to list the options of its commands.
    if (arguments.size() == 2) {
      EXPECT_NE(ran.out.find("--wiring"), std::string::npos) << ran.out;
    }
  }
  // Tested apart because these commands have no --wiring: detect finds the wiring and convert
  // takes --from and --to.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"detect", "--help"}, {"convert", "--help"}}) {
    const Ran ran = RunProgram(SEGCODE_CLI, arguments, "");
    EXPECT_EQ(ran.status, 0);
    EXPECT_NE(ran.out.find("Usage: segcode-cli " + arguments[0]), std::string::npos) << ran.out;
  }
  // Every font and the kinds of digit it draws, the default named once.
  EXPECT_NE(RunProgram(SEGCODE_CLI, {"table", "--help"}, "")
                .out.find("The font: segcode (default; our own font), linux (Linux's default map: "
                          "every printable ASCII character; 7 and 14 segments), linux-lc "
                          "(Linux's map with every letter in lower case; 7 segments) or adafruit "
                          "(the alphanumeric backpack library's; 14 segments)"),
            std::string::npos);
  // On a board any wiring of its digits' kind is taken, and the help says so.
  EXPECT_NE(RunProgram(SEGCODE_CLI, {"frame", "--help"}, "").out.find("for 14 segments ht16k33"),
            std::string::npos);
  const Ran version = RunProgram(SEGCODE_CLI, {"--version"}, "");
  // Adjacent literals are joined when compiling, so SEGCODE_VERSION must be a string literal. The
  // output is exactly this line and nothing else.
  EXPECT_EQ(version.out, "segcode-cli " SEGCODE_VERSION "\n");
  EXPECT_EQ(version.status, 0);
}

// The help line of `option` in `help`: from the option's names to the end of its line.
std::string HelpLine(const std::string& help, const std::string& option) {
  // The space behind the name keeps an option from matching a longer one that begins alike. The
  // first occurrence counts, so an option mentioned earlier in running text with a space behind it
  // would be found instead of its own entry.
  const std::size_t start = help.find(option + " ");
  // An option that is not found gives an empty string, and the caller's search in it then fails as
  // it should. On a last line without a line feed the length becomes very large, and substr cuts
  // it at the end of the text.
  return start == std::string::npos ? std::string()
                                    : help.substr(start, help.find('\n', start) - start);
}

// The help lists an option's values as the tables give them: every kind's wirings where a board
// takes them, and a default marked once, whatever else is said of it.
TEST(ProgramHelp, ListsTheValuesEachDefaultMarkedOnce) {
  // The pattern looked for below is the default mark directly followed by another remark in
  // parentheses. The accepted form puts both into one pair, as in "segcode (default; our own
  // font)".
  for (const char* command :
       {"encode", "table", "decode", "detect", "convert", "frame", "animate"}) {
    SCOPED_TRACE(command);
    const Ran ran = RunProgram(SEGCODE_CLI, {command, "--help"}, "");
    EXPECT_EQ(ran.out.find("(default) ("), std::string::npos) << ran.out;
  }
  EXPECT_NE(HelpLine(RunProgram(SEGCODE_CLI, {"encode", "--help"}, "").out, "--font")
                .find("segcode (default; our own font), linux ("),
            std::string::npos);
  // A board brings its own wiring and may have digits of any kind, so these two commands list the
  // wirings of all kinds and name the board's as the default.
  for (const char* command : {"frame", "animate"}) {
    SCOPED_TRACE(command);
    const std::string wiring =
        HelpLine(RunProgram(SEGCODE_CLI, {command, "--help"}, "").out, "-w,--wiring");
    EXPECT_NE(wiring.find("the board's wiring (default), dp-a, a-dp, max7219"), std::string::npos)
        << wiring;
    EXPECT_NE(wiring.find("for 14 segments ht16k33 or linux, for 16 m-a1 or dp-a1"),
              std::string::npos)
        << wiring;
  }
}

// A line of input far longer than any buffer: `before`, `count` times `repeated`, then `after`.
struct LongLine {
  // Written once in front of the repeated part. It may hold complete short lines, such as "1\n" in
  // the case whose long line fails, to prove that those lines still go out.
  std::string before;
  // Must not be empty when count is set, because the block size is worked out by dividing by its
  // length.
  std::string repeated;
  // 0 means that the case has no long line and standard input is the plain input string. Otherwise
  // the line goes through a file and input is not used for it.
  std::uint64_t count = 0;
  // Normally the line's end, optionally with characters before it: "K\n3\n" puts the failing
  // character last on the long line and a good line behind it that must not be written.
  std::string after;
};

// What the program must do when its surroundings fail it or its input is far larger than memory.
struct TroubleCase {
  // Serves as the test's name and as part of the name of the temporary file, so it has to be
  // unique and made of letters and digits.
  std::string name;
  std::vector<std::string> arguments;
  // With an endless trouble this is the piece that is repeated, such as one line of codes.
  std::string input;
  LongLine longLine;
  // What is made difficult for this run: where the output goes, how much memory there is, the
  // environment, or input that does not end. The test changes its own copy and never the row's.
  Trouble trouble;
  int status;
  std::string err;
  // The exact number of bytes, since outputs of hundreds of megabytes are not kept for a
  // comparison. Together with the start and the end it shows that nothing was lost or written
  // twice. Cases that read only the first line put 0 here, and it is not compared.
  std::uint64_t outSize;
  // An empty string matches anything, so a case that leaves it empty does not check the start. The
  // same holds for outEnd.
  std::string outStart;
  std::string outEnd;
};

// The name says more than the arguments, since several cases run the same command under different
// troubles.
void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

// Builds repeated text of more than one character, which std::string's own fill constructor cannot
// do.
std::string Times(std::uint64_t count, const std::string& text) {
  std::string times;
  for (std::uint64_t i = 0; i < count; ++i) {
    times += text;
  }
  return times;
}

// A fixture of its own and not Program, because these runs need limits and special outputs and
// report sizes instead of the whole output.
class InTrouble : public testing::TestWithParam<TroubleCase> {};

// Prepares the input file if the case has a long line, runs the program under the case's trouble,
// and removes the file before any check can end the test.
TEST_P(InTrouble, FailsCleanlyOrStaysSmall) {
  // A copy, since the memory limit may be taken away below and the path of the input file is
  // filled in for this run.
  TroubleCase c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer reserves more address space than any such limit: the output is still
  // checked.
  c.trouble.addressSpace = 0;
#endif
#ifdef _WIN32
  if (!c.trouble.env.empty()) {
    GTEST_SKIP() << "the case's environment is for POSIX systems";
  }
#endif
  // Stays empty when no file is made, which is how the removal below knows whether there is one.
  std::string file;
  if (c.longLine.count != 0) {
    // Named for this run too: another build's tests may be writing the same case at once.
    file =
        testing::TempDir() + "long-line-" + c.name + "-" + std::to_string(std::random_device{}());
    // Binary, so that the line feeds in the case are the bytes the program reads and the expected
    // sizes hold on every system. The stream lives in this block only and is closed, with
    // everything flushed, before the program starts.
    std::ofstream stream(file, std::ios::binary);
    stream << c.longLine.before;
    // As many whole repetitions as fit into 1 MiB, so a block never ends in the middle of one. For
    // "0x3F " with 5 bytes that is 1048576 / 5 = 209715. The repeated text must be shorter than
    // the block, or this would be 0 and the loop below would not end.
    const std::uint64_t perBlock = (std::uint64_t{1} << 20U) / c.longLine.repeated.size();
    const std::string block = Times(perBlock, c.longLine.repeated);
    for (std::uint64_t left = c.longLine.count; left > 0;) {
      // The last block may be partial. kMany, 2097152 repetitions of "0x3F ", takes ten full
      // blocks of 209715 and one of the remaining 2, so the count is exact and not rounded up to a
      // block.
      const std::uint64_t count = std::min<std::uint64_t>(left, perBlock);
      stream.write(block.data(), static_cast<std::streamsize>(count * c.longLine.repeated.size()));
      left -= count;
    }
    stream << c.longLine.after;
    c.trouble.inputFile = file;
  }
  const std::optional<Outcome> ran =
      RunInTrouble(SEGCODE_CLI, c.arguments, c.input, c.trouble, 120);
  // Done before the result is looked at, because a skip below leaves the test at once and would
  // leave files of many megabytes behind.
  if (!file.empty()) {
    std::remove(file.c_str());
  }
  // No outcome means that the trouble could not be set up here, which says nothing about the
  // program. A run that took place and failed does have an outcome and is checked below.
  if (!ran) {
    GTEST_SKIP() << "this system cannot give this trouble";
  }
  EXPECT_EQ(ran->status, c.status);
  EXPECT_EQ(ran->err, c.err);
  // When the reader leaves after one line, how much the program managed to write by then depends
  // on timing, so no size can be expected.
  if (c.trouble.out != Sink::FirstLine) {
    EXPECT_EQ(ran->outSize, c.outSize);
  }
  // Prefix and suffix are enough next to the exact size. On failure the kept part of the output is
  // shown, not the whole of it.
  EXPECT_TRUE(ran->outStart.starts_with(c.outStart)) << ran->outStart;
  EXPECT_TRUE(ran->outEnd.ends_with(c.outEnd)) << ran->outEnd;
}

// 16 MiB, 16777216 characters. The expected texts contain numbers made from it: an array of
// 16777218 codes is a 1, kLong eights and a 2, and the K behind kLong eights is character
// 16777217. Changing this value means changing those literals too.
constexpr std::uint64_t kLong = std::uint64_t{16} << 20U;
// 2097152 codes, used where every code yields a whole line of output, so the output is many times
// larger than the input.
constexpr std::uint64_t kMany = std::uint64_t{2} << 20U;
// Far less than what holding such a line's output takes, enough for what the program is.
constexpr std::uint64_t kSmall = std::uint64_t{64} << 20U;
// Changes only where standard output goes; memory and input stay as they are by default.
Trouble Out(Sink out) {
  Trouble trouble;
  trouble.out = out;
  return trouble;
}
// Input that goes on forever with a reader that takes one line. A program that waited for the end
// of its input before writing would never produce that line, so passing proves that lines go out
// as they are read.
Trouble Endless() {
  Trouble trouble;
  trouble.out = Sink::FirstLine;
  trouble.endless = true;
  return trouble;
}
// Puts a limit on the address space, which turns "holds the whole line in memory" into a failed
// run instead of merely a slow one.
Trouble Small() {
  Trouble trouble;
  trouble.addressSpace = kSmall;
  return trouble;
}
// Standard input that never ends, and less memory than holding much of it would take.
Trouble EndlessInput() {
  // Starts from the small memory limit on purpose. A program that collected endless input before
  // checking it would hit that limit instead of reporting the text as too long.
  Trouble trouble = Small();
  trouble.endless = true;
  return trouble;
}
// Takes one NAME=value entry. On Windows a case with such an entry is skipped.
Trouble WithEnvironment(const std::string& entry) {
  Trouble trouble;
  trouble.env.push_back(entry);
  return trouble;
}

#ifdef _WIN32
// Windows has no signal for it: the write fails.
constexpr int kBrokenPipe = 1;
// Here the failed write is an ordinary error and is reported like a full disk, with status 1.
const std::string kBrokenPipeError = "segcode-cli: cannot write standard output: Broken pipe\n";
#else
// As any filter, the program ends by the signal when nobody reads what it writes.
constexpr int kBrokenPipe = 128 + SIGPIPE;
// Empty because the signal ends the program before it could write a message. 128 plus the signal's
// number is the way shells report such an end.
const std::string kBrokenPipeError;
#endif
// The text behind the second colon is the system's own description of the error, so the program
// has to keep the cause and not report just any failure.
const std::string kFull = "segcode-cli: cannot write standard output: No space left on device\n";
const std::string kClosed = "segcode-cli: cannot write standard output: Bad file descriptor\n";
const std::string kHeading =
    "/* Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode. */\n";
// Needed on its own because the wide heading lists sixteen bits and another preset; its length
// goes into the sum of the wide C case.
const std::string kWideHeading =
    "/* Wiring, bit 15 to bit 0: - dp m l k j i h g2 g1 f e d c b a (ht16k33). Common cathode. "
    "*/\n";

INSTANTIATE_TEST_SUITE_P(
    Trouble, InTrouble,
    testing::Values(
        // Every write is checked, the help and the version's too.
        TroubleCase{"HelpToFull", {"--help"}, "", {}, Out(Sink::Full), 1, kFull, 0, "", ""},
        TroubleCase{
            "VersionClosed", {"--version"}, "", {}, Out(Sink::Closed), 1, kClosed, 0, "", ""},
        TroubleCase{"CommandHelpToFull",
                    {"encode", "--help"},
                    "",
                    {},
                    Out(Sink::Full),
                    1,
                    kFull,
                    0,
                    "",
                    ""},
        TroubleCase{"CommandHelpClosed",
                    {"convert", "-h"},
                    "",
                    {},
                    Out(Sink::Closed),
                    1,
                    kClosed,
                    0,
                    "",
                    ""},
        TroubleCase{"TableToFull", {"table"}, "", {}, Out(Sink::Full), 1, kFull, 0, "", ""},
        TroubleCase{
            "DecodeClosed", {"decode"}, "0x3F\n", {}, Out(Sink::Closed), 1, kClosed, 0, "", ""},
        // A reader that goes away after one line: the line came as soon as its input did, and the
        // program ends as any filter does when nobody reads it.
        TroubleCase{"DecodeEndless",
                    {"decode"},
                    "0x3F\n",
                    {},
                    Endless(),
                    kBrokenPipe,
                    kBrokenPipeError,
                    0,
                    "0x3F\ta b c d e f\t0 O\n",
                    ""},
        TroubleCase{"ConvertEndless",
                    {"convert", "--from", "dp-a", "--to", "a-dp"},
                    "0x3F 0x06\n",
                    {},
                    Endless(),
                    kBrokenPipe,
                    kBrokenPipeError,
                    0,
                    "0xFC 0x60\n",
                    ""},
        TroubleCase{"WideDecodeEndless",
                    {"decode", "--segments", "14"},
                    "0x3F\n",
                    {},
                    Endless(),
                    kBrokenPipe,
                    kBrokenPipeError,
                    0,
                    "0x003F\ta b c d e f\tO\n",
                    ""},
        TroubleCase{"WideConvertEndless",
                    {"convert", "--from", "ht16k33", "--to", "linux"},
                    "0x3F 0x06\n",
                    {},
                    Endless(),
                    kBrokenPipe,
                    kBrokenPipeError,
                    0,
                    "0x003F 0x0006\n",
                    ""},
        TroubleCase{"EncodeEndless",
                    {"encode", "--reverse"},
                    "12.5\n",
                    {},
                    Endless(),
                    kBrokenPipe,
                    kBrokenPipeError,
                    0,
                    "0x6D 0xDB 0x06\n",
                    ""},
        // Lines of 16 MiB in a fraction of that: reversed, as arrays, drawn, and one that fails
        // at its very end, of which nothing is written.
        TroubleCase{"ReversedLongLine",
                    {"encode", "--reverse"},
                    "",
                    {"1", "8", kLong, "2\n"},
                    Small(),
                    0,
                    "",
                    (kLong + 2) * 5,
                    "0x5B 0x7F 0x7F",
                    "0x7F 0x7F 0x06\n"},
        TroubleCase{"RotatedLongLineInC",
                    {"encode", "-f", "c", "--rotate"},
                    "",
                    {"1", "8", kLong, "2\n"},
                    Small(),
                    0,
                    "",
                    kHeading.size() + 41 + kLong * 18 + 18 + 18 + 3,
                    kHeading + "const uint8_t segcode_text[16777218] = {\n    0x5B, /* 2 */\n",
                    "    0x7F, /* 8 */\n    0x30, /* 1 */\n};\n"},
        TroubleCase{"LongLineInPython",
                    {"encode", "-f", "python"},
                    "",
                    {"", "8", kLong, "\n"},
                    Small(),
                    0,
                    "",
                    kHeading.size() - 4 + 17 + kLong * 15 + 2,
                    "# Wiring",
                    "    0x7F,  # 8\n)\n"},
        // Wide codes wait for their line's end in the same bounded memory.
        TroubleCase{
            "WideLongLineInC",
            {"encode", "-w", "ht16k33", "-f", "c"},
            "",
            {"", "8", kLong, "\n"},
            Small(),
            0,
            "",
            kWideHeading.size() + 42 + kLong * 20 + 3,
            kWideHeading + "const uint16_t segcode_text[16777216] = {\n    0x00FF, /* 8 */\n",
            "    0x00FF, /* 8 */\n};\n"},
        TroubleCase{"WideReversedLongLine",
                    {"encode", "--segments", "16", "--reverse"},
                    "",
                    {"1", "8", kLong, "2\n"},
                    Small(),
                    0,
                    "",
                    (kLong + 2) * 7,
                    "0x0377 0x03FF 0x03FF",
                    "0x03FF 0x03FF 0x100C\n"},
        TroubleCase{"LongLineFailsAtItsEnd",
                    {"encode", "-f", "bin"},
                    "",
                    {"1\n", "8", kLong, "K\n3\n"},
                    Small(),
                    1,
                    "segcode-cli: 'K' (line 2, character 16777217) has no shape\n",
                    11,
                    "0b00000110\n",
                    "0b00000110\n"},
        // Where a long line cannot wait, the command says so and writes none of it.
        TroubleCase{"NowhereToWait",
                    {"encode", "-f", "c"},
                    "",
                    {"1\n", "8", kLong, "\n"},
                    WithEnvironment("TMPDIR=/nonexistent"),
                    1,
                    "segcode-cli: cannot hold a long line in a temporary file: '/nonexistent': No "
                    "such file or directory\n",
                    126,
                    kHeading,
                    "};\n"},
        TroubleCase{"LongLineOfCodes",
                    {"decode", "--art"},
                    "",
                    {"", " ", kLong, "0x08\n"},
                    Small(),
                    0,
                    "",
                    14,
                    "\n\n _\n0x08\td\t_\n",
                    ""},
        TroubleCase{"ManyCodesDecoded",
                    {"decode"},
                    "",
                    {"", "0x3F ", kMany, "\n"},
                    Small(),
                    0,
                    "",
                    kMany * 21,
                    "0x3F\ta b c d e f\t0 O\n",
                    "0x3F\ta b c d e f\t0 O\n"},
        // Input without end, refused at the first digit the board has no room for, whatever
        // kind of digit it has; a map at the first byte past its size.
        TroubleCase{"EndlessTextOnASevenSegmentBoard",
                    {"frame", "-b", "tm1637-4"},
                    "8\n",
                    {},
                    EndlessInput(),
                    1,
                    "segcode-cli: TEXT: the text has more than 4 digits, the board 4 (animate "
                    "--scroll shows it all)\n",
                    0,
                    "",
                    ""},
        TroubleCase{"EndlessTextOnAFourteenSegmentBoard",
                    {"frame", "-b", "ht16k33-14x4"},
                    "AB\n",
                    {},
                    EndlessInput(),
                    1,
                    "segcode-cli: TEXT: the text has more than 4 digits, the board 4 (animate "
                    "--scroll shows it all)\n",
                    0,
                    "",
                    ""},
        TroubleCase{"EndlessTextOnASixteenSegmentBoard",
                    {"frame", "-b", "digits=2 segments=16 width=2"},
                    "\n\nA",
                    {},
                    EndlessInput(),
                    1,
                    "segcode-cli: TEXT: the text has more than 2 digits, the board 2 (animate "
                    "--scroll shows it all)\n",
                    0,
                    "",
                    ""},
        TroubleCase{"EndlessFourteenSegmentMap",
                    {"decode", "--segments", "14", "--map", "-"},
                    std::string(1, '\0'),
                    {},
                    EndlessInput(),
                    1,
                    "segcode-cli: --map '-': a map_seg14 file has 256 bytes, not more\n",
                    0,
                    "",
                    ""},
        TroubleCase{"EndlessSevenSegmentMap",
                    {"decode", "-f", "map_seg7"},
                    std::string(1, '\0'),
                    {},
                    EndlessInput(),
                    1,
                    "segcode-cli: standard input: a map_seg7 file is 128 bytes, not more\n",
                    0,
                    "",
                    ""},
        TroubleCase{"ManyCodesConverted",
                    {"convert", "--from", "dp-a", "--to", "max7219", "-f", "c"},
                    "",
                    {"{", "0x3F,", kMany, "};\n"},
                    Small(),
                    0,
                    "",
                    kHeading.size() + 3 + 41 + kMany * 20 + 3,
                    "/* Wiring",
                    "    0x7E, /* 0 O */\n};\n"}),
    [](const testing::TestParamInfo<TroubleCase>& info) { return info.param.name; });

// A stream far larger than any buffer comes out whole and in order.
TEST(ProgramStreaming, LongInputComesOutWhole) {
  // Input and expected output grow together, so the comparison covers every byte and not only the
  // two ends as the cases above do.
  std::string input;
  std::string expected;
  // Nine codes for the nine digits of "12.34 HELP", whose point is part of the 2, 0xDB. The length
  // is given because the space between the words is a zero byte, at which the literal would
  // otherwise end.
  const std::string codes("\x06\xDB\x4F\x66\x00\x76\x79\x38\x73", 9);
  for (int line = 0; line < 40000; ++line) {
    input += "12.34 HELP\n";
    expected += codes;
  }
  // A long last line without a line feed: its codes must come out although the input simply stops.
  // Altogether the input has 40000 * 11 + 200000 = 640000 bytes.
  input += std::string(200000, '8');
  expected += std::string(200000, '\x7F');
  const Ran ran = RunProgram(SEGCODE_CLI, {"encode", "-f", "raw"}, input);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  // Reports the sizes only. Printing two strings of more than half a million bytes would bury the
  // one fact that helps, whether something is missing or merely different.
  EXPECT_TRUE(ran.out == expected) << ran.out.size() << " bytes, not " << expected.size();
}

TEST(ProgramStreaming, AnimationsComeOutWhole) {
  // 100 000 spinner frames: the cycle of six, then its first four.
  std::string spinner;
  for (int frame = 0; frame < 100000; ++frame) {
    // One byte for each of the board's four digits, all showing the same segment: frame 0 is four
    // bytes 0x01, frame 5 four bytes 0x20, and frame 6 starts over.
    spinner += std::string(4, static_cast<char>(1U << (frame % 6)));
  }
  const Ran spun =
      RunProgram(SEGCODE_CLI,
                 {"animate", "-b", "tm1637-4", "--spinner", "--frames", "100000", "-f", "raw"}, "");
  EXPECT_EQ(spun.status, 0);
  EXPECT_TRUE(spun.out == spinner) << spun.out.size() << " bytes, not " << spinner.size();

  // A marquee of a long input across pieces of it: frame k shows digits k-3 to k.
  std::string input;
  // Three dark positions, one fewer than the board has digits, so that the first window of four
  // shows the first character at the right edge.
  std::string codes(3, '\0');
  for (int i = 0; i < 100000; ++i) {
    // "1." is two input characters and one code, so codes and input bytes do not run in step. A
    // point that falls at the beginning of a new piece of input must still join the 1 before it.
    input += i % 2 == 0 ? "1." : "8";
    codes += i % 2 == 0 ? '\x86' : '\x7F';
  }
  // The same dark positions behind the text let the last character run out to the left edge.
  codes += std::string(3, '\0');
  std::string expected;
  // Slides a window of four codes forward by one. There are 100006 codes, so k runs from 0 to
  // 100002, which is 100003 frames and equals 100000 + 4 - 1.
  for (std::size_t k = 0; k + 4 <= codes.size(); ++k) {
    expected += codes.substr(k, 4);
  }
  const Ran scrolled =
      RunProgram(SEGCODE_CLI, {"animate", "-b", "tm1637-4", "--scroll", "-", "-f", "raw"}, input);
  EXPECT_EQ(scrolled.status, 0);
  EXPECT_EQ(scrolled.err, "");
  EXPECT_TRUE(scrolled.out == expected) << scrolled.out.size() << " bytes, not " << expected.size();
}

TEST(ProgramStreaming, WideMarqueesComeOutWhole) {
  // 100 000 digits of 1 with its point and A, each frame two bytes a digit of four and the
  // display RAM's other 8 bytes, 0.
  std::string input;
  // Three dark digits again, here of two bytes each.
  std::string codes(6, '\0');
  for (int i = 0; i < 100000; ++i) {
    input += i % 2 == 0 ? "1." : "A";
    // A word goes out with the low byte first: 1 with its point is 0x4006 and becomes 0x06 0x40.
    // Both strings need their length, as the second one ends in a zero byte.
    codes += i % 2 == 0 ? std::string("\x06\x40", 2) : std::string("\xF7\x00", 2);
  }
  codes += std::string(6, '\0');
  std::string expected;
  // Moves by two bytes, one digit; a step of one would mix the halves of neighboring words. A
  // window of eight bytes is the four digits of the board.
  for (std::size_t k = 0; k + 8 <= codes.size(); k += 2) {
    // Each frame is the whole 16-byte image, so the eight unused bytes are repeated in every frame
    // and not only at the end of the output.
    expected += codes.substr(k, 8) + std::string(8, '\0');
  }
  const Ran scrolled = RunProgram(
      SEGCODE_CLI, {"animate", "-b", "ht16k33-14x4", "--scroll", "-", "-f", "raw"}, input);
  EXPECT_EQ(scrolled.status, 0);
  EXPECT_EQ(scrolled.err, "");
  EXPECT_TRUE(scrolled.out == expected) << scrolled.out.size() << " bytes, not " << expected.size();
}

// Splits at spaces and line feeds and needs no separator at the end: when none is found, min turns
// the result into the end of the text. Several separators in a row give no empty words. "0x76
// 0x79\n" gives two words, and the step behind the line feed ends the loop. Tabs do not separate,
// so it suits lists of codes and options, not decoded lines.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find_first_of(" \n", start), line.size());
    if (end > start) {
      words.push_back(line.substr(start, end - start));
    }
    start = end + 1;
  }
  return words;
}

// Whatever table writes, decode and convert read back, for every kind of digit: the codes
// of a table in any format are those of its hex line.
TEST(ProgramEveryKind, ReadsBackEveryFormatItWrites) {
  // The last element of a kind is used as its wiring further down, which holds for the two -w
  // entries. The empty entry is seven segments with the default wiring.
  for (const std::vector<std::string>& kind :
       {std::vector<std::string>{}, {"-w", "ht16k33"}, {"--segments", "16"}, {"-w", "dp-a1"}}) {
    std::vector<std::string> hex{"table", "-f", "hex", "HELO"};
    hex.insert(hex.end(), kind.begin(), kind.end());
    const Ran codes = RunProgram(SEGCODE_CLI, hex, "");
    ASSERT_EQ(codes.status, 0) << codes.err;
    std::vector<std::string> decode{"decode", "--no-art"};
    decode.insert(decode.end(), kind.begin(), kind.end());
    // The reference for all formats: what decode makes of the hex table. It is made once for each
    // kind, and the other formats must lead to exactly the same text.
    const std::string decoded = RunProgram(SEGCODE_CLI, decode, codes.out).out;
    // One line for each letter of HELO. Without this check an empty result would equal another
    // empty result and the comparison below would prove nothing.
    ASSERT_EQ(std::count(decoded.begin(), decoded.end(), '\n'), 4) << decoded;
    for (const char* format : {"bin", "dec", "c", "python", "line"}) {
      SCOPED_TRACE(std::string(format) + (kind.empty() ? "" : " " + kind.back()));
      std::vector<std::string> table{"table", "-f", format, "HELO"};
      table.insert(table.end(), kind.begin(), kind.end());
      const Ran written = RunProgram(SEGCODE_CLI, table, "");
      // The one failure that is expected is the line format for a wide kind. For seven segments
      // every format must work, so there an empty kind makes the check fail.
      if (written.status != 0) {
        // The common-output line is the seven-segment window's alone.
        EXPECT_FALSE(kind.empty()) << written.err;
        continue;
      }
      // The output goes back unchanged, with its heading, array size and comments. The numbers in
      // them, such as the bits in "bit 7 to bit 0", must not be taken for codes, or more than four
      // lines would come out.
      const Ran read = RunProgram(SEGCODE_CLI, decode, written.out);
      EXPECT_EQ(read.status, 0) << read.err;
      EXPECT_EQ(read.out, decoded);
      // Converting from a wiring to itself must leave every code as it is, so the result can be
      // compared with the hex table directly.
      std::vector<std::string> convert{"convert", "--from", kind.empty() ? "dp-a" : kind.back(),
                                       "--to", kind.empty() ? "dp-a" : kind.back()};
      // For this entry the last element is 16, a number of segments and no wiring, so the command
      // is put together anew with m-a1, the default wiring of sixteen segments.
      if (kind.size() == 2 && kind[0] == "--segments") {
        convert = {"convert", "--segments", "16", "--from", "m-a1", "--to", "m-a1"};
      }
      const Ran converted = RunProgram(SEGCODE_CLI, convert, written.out);
      EXPECT_EQ(converted.status, 0) << converted.err;
      // Compared as words because convert keeps the input's lines: a C table has one code on a
      // line and gives four lines, while the hex table is a single one.
      EXPECT_EQ(Words(converted.out), Words(codes.out));
    }
  }
}

// The search for a layout is bounded: images whose every order of digits would have to be tried
// are answered within a few seconds at most (well under one here), as digits alike, no layout
// or the one layout.
TEST(ProgramDetectImage, AnswersEveryImageAtOnce) {
  // A search that could take very long, and how it must end.
  struct Row {
    std::vector<std::string> arguments;
    int status;
    // Only a part of the message, as the full texts would list the characters or bytes. Empty is
    // found in any text, so the row that succeeds checks its status alone.
    std::string err;
  };
  // Writes the bytes as decimal numbers, which detect reads just like hexadecimal ones.
  const auto codes = [](const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> words;
    words.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
      words.push_back(std::to_string(byte));
    }
    return words;
  };
  std::vector<Row> rows;
  // Sixteen 8s and a 1 that no byte shows.
  std::vector<std::string> eights{"detect", "--image", "8888888888888881"};
  // All the bytes are alike, so any order of the 8s fits as well as any other. Trying the orders
  // one by one would not end in reasonable time; detect has to notice the repetition first.
  for (const std::string& code : codes(std::vector<std::uint8_t>(16, 0x7F))) {
    eights.push_back(code);
  }
  rows.push_back({eights, 2, "too many digits alike"});
  // Forty characters in 64 random bytes.
  std::mt19937 random(11);
  // The distribution works on int because the standard does not allow 8-bit types for it. The seed
  // is fixed, but the way a distribution uses the generator is left to the library, so another
  // library may give other bytes. The expected answer does not depend on particular ones.
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> noise(64);
  for (std::uint8_t& b : noise) {
    b = static_cast<std::uint8_t>(byte(random));
  }
  std::vector<std::string> noisy{"detect", "--image", "0F1F8P3r6PF9rH9EEEu3J692F09E2H7bCd45LAtn"};
  for (const std::string& code : codes(noise)) {
    noisy.push_back(code);
  }
  rows.push_back({noisy, 1, "no layout shows"});
  // Sixty-four characters of fourteen segments, each of them once.
  const std::string text = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz#$";
  const Ran image =
      RunProgram(SEGCODE_CLI, {"frame", "-b", "digits=64 segments=14 width=2", "--", text}, "");
  ASSERT_EQ(image.status, 0) << image.err;
  std::vector<std::string> wide{"detect", "--segments", "14", "--image", text};
  for (const std::string& code : Words(image.out)) {
    wide.push_back(code);
  }
  // Not only fast but solved: every character appears once, so the layout must be found although
  // neither a wiring nor a font is given.
  rows.push_back({wide, 0, ""});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[2] + " " + row.arguments[3]);
    // The last argument is the limit that makes this a test of speed. The Trouble is left at its
    // defaults, so nothing else is made difficult.
    const std::optional<Outcome> ran = RunInTrouble(SEGCODE_CLI, row.arguments, "", Trouble{}, 10);
    if (!ran) {
      // Without a way to stop the program, a search that got out of hand would block the whole
      // test run, so the test is left out on such a system.
      GTEST_SKIP() << "this system cannot stop a program after a time";
    }
    EXPECT_EQ(ran->status, row.status) << ran->err;
    EXPECT_NE(ran->err.find(row.err), std::string::npos) << ran->err;
  }
}

// Whole tables of printable ASCII: detect's options make table write them again, and the usual
// slips are named.
TEST(ProgramWideDetect, TableWithTheDetectedOptionsWritesTheCodesBack) {
  // Default wiring, a preset with another font and polarity, and three orders that are no presets.
  // The third one has its unused bit and dp in the middle, so neither may be assumed to be at the
  // top.
  const std::vector<std::vector<std::string>> wirings{
      {"--segments", "14"},
      {"-w", "ht16k33", "--anode", "--font", "linux"},
      {"-w", "b,-,a,c,g2,dp,d,e,m,f,g1,l,h,k,i,j"},
      {"--segments", "16", "-w", "a1,a2,b,c,d1,d2,e,f,g1,g2,h,i,j,k,l,m"},
      {"--segments", "16", "--anode", "-w", "h,i,j,k,l,m,g1,g2,a1,a2,b,c,d1,d2,e,f"}};
  for (const std::vector<std::string>& options : wirings) {
    std::vector<std::string> table{"table", "-f", "hex", "--all"};
    table.insert(table.end(), options.begin(), options.end());
    const Ran codes = RunProgram(SEGCODE_CLI, table, "");
    ASSERT_EQ(codes.status, 0) << codes.err;
    // Sixteen segments are recognized by the option's value. The entries that only give -w are all
    // of fourteen, although they do not say so.
    const bool sixteen = std::find(options.begin(), options.end(), "16") != options.end();
    // No --chars is given: for wide digits detect takes the characters of table --all by default,
    // and this test fails if the two lists differ.
    const std::vector<std::string> detect{"detect", "--segments", sixteen ? "16" : "14"};
    const Ran detected = RunProgram(SEGCODE_CLI, detect, codes.out);
    ASSERT_EQ(detected.status, 0) << detected.err;
    std::vector<std::string> again{"table", "-f", "hex", "--all"};
    for (const std::string& word : Words(detected.out)) {
      again.push_back(word);
    }
    // Detect's answer is enough by itself, as it includes the number of segments, so none of the
    // original options is repeated here.
    EXPECT_EQ(RunProgram(SEGCODE_CLI, again, "").out, codes.out) << detected.out;
  }
}

TEST(ProgramWideDetect, NamesTheSlipsOfATable) {
  // A correct table to begin with. The cases below each spoil it in one way, so the message can be
  // expected to name exactly that.
  const std::string codes =
      RunProgram(SEGCODE_CLI, {"table", "--segments", "14", "-f", "hex", "--all"}, "").out;
  std::vector<std::string> words = Words(codes);
  // The 95 printable ASCII characters from the space to the tilde. The positions used below are
  // distances from the space, so they are right only with this count and order.
  ASSERT_EQ(words.size(), 95U);

  std::vector<std::string> wrong = words;
  // '4' minus ' ' is 52 - 32 = 20, which the message calls code 21 because it counts from 1. The
  // right code is 0x00E6; the wrong one sets bit 8 too, so a single stray segment must be found
  // and blamed.
  wrong['4' - ' '] = "0x01E6";
  std::string text;
  for (const std::string& word : wrong) {
    text += word + " ";
  }
  Ran ran = RunProgram(SEGCODE_CLI, {"detect", "--segments", "14"}, text);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err,
            "segcode-cli: no wiring fits these 95 codes; --segments 14 --wiring linux fits all but "
            "0x01E6 for '4' (code 21): one wrong entry\n");

  text.clear();
  // The small letters are entries 65 to 90, 97 - 32 to 122 - 32. They are set to zero as in fonts
  // that leave lower case out. This is 26 wrong codes, yet the answer must be one reason and not a
  // list.
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i >= 'a' - ' ' && i <= 'z' - ' ' ? "0x0000" : words[i]) + ",";
  }
  // Wrapped like a C initializer with a comma behind the last code, the form such a table is
  // pasted in.
  ran = RunProgram(SEGCODE_CLI, {"detect", "--segments", "14"}, "{" + text + "};");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err,
            "segcode-cli: no wiring fits these 95 codes; --segments 14 --wiring linux fits all but "
            "the 26 lower-case letters, whose codes light nothing: the table's lower case is "
            "empty\n");

  // Two wirings that are easy to get by accident. Both are valid, so detect succeeds and still
  // points out how they relate to the usual order. Each pair holds the wiring and the words
  // expected for it.
  for (const auto& [wiring, note] :
       {std::pair<std::string, std::string>{"-,-,m,l,k,j,i,h,g1,g2,f,e,d,c,b,a",
                                            "linux with g1 and g2 swapped"},
        {"a,b,c,d,e,f,g1,g2,h,i,j,k,l,m,dp,-", "linux with its bits reversed"}}) {
    const Ran table = RunProgram(SEGCODE_CLI, {"table", "-w", wiring, "-f", "hex", "--all"}, "");
    ran = RunProgram(SEGCODE_CLI, {"detect", "--segments", "14"}, table.out);
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "segcode-cli: note: the wiring is " + note + "\n");
  }
}

// The codes of a pasted table as words: the hex words outside its comments.
std::vector<std::string> TableWords(std::string_view table) {
  // Works on views and copies only the words it returns, so the table need not outlive the call.
  // It reads the layout of the fixtures, codes with commas behind them and comments with two
  // slashes, and not C in general.
  std::vector<std::string> words;
  while (!table.empty()) {
    const std::size_t end = std::min(table.find('\n'), table.size());
    std::string_view line = table.substr(0, end);
    // The last line may have no line feed; end is then the size of the table, and removing end + 1
    // characters would be more than there are. The min keeps it at the size, which empties the
    // view and ends the loop.
    table.remove_prefix(std::min(end + 1, table.size()));
    // Comments are cut off before the search because they may mention a code themselves. Without
    // one, find returns npos and the line stays whole.
    line = line.substr(0, line.find("//"));
    for (std::size_t at = line.find("0x"); at != std::string_view::npos; at = line.find("0x", at)) {
      // A word ends at the comma behind it. For "0x003F, 0x0006," the first search starts at 0 and
      // stops at 6, and the next one goes on from that comma and finds the second word.
      const std::size_t stop = std::min(line.find(',', at), line.size());
      words.emplace_back(line.substr(at, stop - at));
      at = stop;
    }
  }
  return words;
}

// Real fonts' tables, rewired and of either polarity: detect's answer, font and shapes, makes
// table write each back byte for byte; with the digits given one another's codes it is no table.
TEST(ProgramWideDetect, RealFontsAreWrittenBack) {
  std::string printable;
  // Runs from space to tilde in ASCII order, the order of the tables that hold all printable
  // characters. The loop ends with c at 127, which still fits a signed char.
  for (char c = ' '; c <= '~'; ++c) {
    printable += c;
  }
  const std::string capitals = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -";
  // A font table and how it is to be read. The characters stand in the order of its codes, since
  // detect pairs the two by position.
  struct Font {
    const char* table;
    const char* segments;
    // The wiring in which the table itself is written. It is the source of the conversion and is
    // never shown to detect.
    const char* wiring;
    std::string characters;
  };
  const std::vector<Font> fonts{
      {fixtures::kBackpackFont14, "14", "ht16k33", printable},
      {fixtures::kPlainFiveFont14, "14", "linux", capitals},
      {fixtures::kLcdFont16, "16", "m-a1",
       "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -+/*"},
      {fixtures::kNarrowDigits16, "16", "m-a1", capitals}};
  for (const Font& font : fonts) {
    const bool fourteen = std::string_view(font.segments) == "14";
    // Two target orders for each kind, neither of them a preset's name, so the answer cannot come
    // from trying the presets. With two polarities each font is tested four times.
    for (const char* wiring :
         {fourteen ? "b,-,a,c,g2,dp,d,e,m,f,g1,l,h,k,i,j" : "h,i,j,k,l,m,g1,g2,a1,a2,b,c,d1,d2,e,f",
          fourteen ? "a,b,c,d,e,f,g1,g2,h,i,j,k,l,m,dp,-"
                   : "a1,a2,b,c,d1,d2,e,f,g1,g2,h,i,j,k,l,m"}) {
      for (const char* anode : {"", "--to-anode"}) {
        // Convert is used to make the rewired table, which also proves that it keeps drawings that
        // are not in the program's own fonts.
        std::vector<std::string> convert{"convert",   "--segments", font.segments, "--from",
                                         font.wiring, "--to",       wiring};
        if (*anode != '\0') {
          convert.emplace_back(anode);
        }
        // The codes are passed as arguments, one each, so convert writes them as one line.
        const std::vector<std::string> own = TableWords(font.table);
        convert.insert(convert.end(), own.begin(), own.end());
        const Ran codes = RunProgram(SEGCODE_CLI, convert, "");
        ASSERT_EQ(codes.status, 0) << codes.err;
        const Ran detected = RunProgram(
            SEGCODE_CLI, {"detect", "--segments", font.segments, "--chars", font.characters},
            codes.out);
        ASSERT_EQ(detected.status, 0) << wiring << " " << detected.err;
        std::vector<std::string> again{"table", "-f", "hex"};
        for (const std::string& word : Words(detected.out)) {
          again.push_back(word);
        }
        again.push_back(font.characters);
        // Characters that the real font draws differently come back as shapes, and those have to
        // be exact for this comparison to hold.
        EXPECT_EQ(RunProgram(SEGCODE_CLI, again, "").out, codes.out) << detected.out;

        // The second half works on a spoiled copy of the same codes, so the font, wiring and
        // polarity are known to be good and only the exchange can be the reason for a refusal.
        std::vector<std::string> mixed = Words(codes.out);
        // Moves the codes of 0 to 9 by one place: 0 gets the code of 1, and so on, and 9 gets that
        // of 0. The range is looked up because the digits start at 16 in the table of all
        // printable characters and at 0 in the others.
        std::rotate(mixed.begin() + static_cast<std::ptrdiff_t>(font.characters.find('0')),
                    mixed.begin() + static_cast<std::ptrdiff_t>(font.characters.find('1')),
                    mixed.begin() + static_cast<std::ptrdiff_t>(font.characters.find('9') + 1));
        std::string text;
        for (const std::string& word : mixed) {
          text += word + " ";
        }
        const Ran none = RunProgram(
            SEGCODE_CLI, {"detect", "--segments", font.segments, "--chars", font.characters}, text);
        EXPECT_EQ(none.status, 1);
        // Searching backwards from position 0 can only match at the start, so this tests the
        // beginning of the message. The rest may differ, as it depends on the font and the number
        // of codes.
        EXPECT_EQ(none.err.rfind("segcode-cli: no wiring fits these ", 0), 0U) << none.err;
      }
    }
  }
}

// Any character may be in --chars: one no font has, DEL or U+00B1, comes back as a shape that
// table reads.
TEST(ProgramWideDetect, AnswersAnyCharacterWithItsShape) {
  // Digits and capitals settle the wiring, and the two characters at the end are the ones under
  // test. The plus-minus sign is two bytes but one character, which keeps the count of characters
  // equal to that of the codes.
  const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\x7F\xC2\xB1";
  const Ran codes = RunProgram(SEGCODE_CLI,
                               {"table", "--segments", "14", "--shape", "U+007F=g1,g2,dp",
                                "--shape", "\xC2\xB1=g1 g2 i l d", "-f", "hex", characters},
                               "");
  ASSERT_EQ(codes.status, 0) << codes.err;
  const Ran detected =
      RunProgram(SEGCODE_CLI, {"detect", "--segments", "14", "--chars", characters}, codes.out);
  ASSERT_EQ(detected.status, 0) << detected.err;
  // Shapes come back in one fixed form whatever was typed: "g1 g2 i l d" becomes d,g1,g2,i,l, in
  // segment order and with commas, so the answer holds no spaces inside a word. DEL is named as
  // U+007F because it cannot be printed.
  EXPECT_EQ(
      detected.out,
      "--segments 14 --wiring ht16k33 --shape U+007F=g1,g2,dp --shape \xC2\xB1=d,g1,g2,i,l\n");
  std::vector<std::string> again{"table", "-f", "hex"};
  for (const std::string& word : Words(detected.out)) {
    again.push_back(word);
  }
  again.push_back(characters);
  EXPECT_EQ(RunProgram(SEGCODE_CLI, again, "").out, codes.out);
}

// The kernel's fourteen-segment map: 256 bytes, big-endian words, and decode reads it back.
TEST(ProgramWideMap, WritesAndReadsTheKernelsMap) {
  const Ran map = RunProgram(
      SEGCODE_CLI, {"table", "--segments", "14", "--font", "linux", "-f", "map_seg14"}, "");
  ASSERT_EQ(map.status, 0);
  ASSERT_EQ(map.out.size(), 256U);
  // An entry starts at twice the character's value: 'A' is 65, so its word is at 130 and 131. Only
  // ASCII characters may be asked for, since a negative char would become a huge position.
  const auto word = [&map](char c) { return map.out.substr(std::size_t{2} * c, 2); };
  // The high byte comes first here, 0x0C then 0x3F, the opposite of the raw format's default
  // order.
  EXPECT_EQ(word('0'), std::string("\x0C\x3F", 2));
  EXPECT_EQ(word('A'), std::string("\x00\xF7", 2));
  EXPECT_EQ(word(' '), std::string("\x00\x00", 2));
  const Ran read = RunProgram(SEGCODE_CLI, {"decode", "--segments", "14", "--map", "-"}, map.out);
  EXPECT_EQ(read.status, 0);
  // The first field is the character that the entry belongs to, the last one the characters the
  // code looks like. For A they agree, but the escape entry in the CharactersAsText suite shows
  // that they need not.
  EXPECT_NE(read.out.find("A\t0x00F7\ta b c e f g1 g2\tA\n"), std::string::npos) << read.out;
  // Leaves out the first byte. Every word would then be read from the halves of two entries, so
  // the size has to be checked before anything is decoded, and the message gives both numbers.
  const Ran shortMap =
      RunProgram(SEGCODE_CLI, {"decode", "--segments", "14", "--map", "-"}, map.out.substr(1));
  EXPECT_EQ(shortMap.status, 1);
  EXPECT_EQ(shortMap.err, "segcode-cli: --map '-': a map_seg14 file has 256 bytes, not 255\n");
}

// Raw wide codes come from the encoder's own run over plain text: the same codes as hex, points
// joined or alone, across line ends and pieces of input, in either byte order.
TEST(ProgramWideStreaming, RawCodesAreTheHexCodesAsWords) {
  // 30000 lines made to hit the awkward spots: points inside a number, two in a row, at the start
  // and end of a line, a comma, and both kinds of line end. At this length the lines are bound to
  // be cut between two reads at many different places.
  std::string input;
  for (int line = 0; line < 30000; ++line) {
    input += line % 3 == 0 ? "12.34 HELP..\r\n" : ".5,a ~z.\n";
  }
  // The last line has no line feed, so its codes depend on the end of the input being handled as
  // the end of a line.
  input += "END";
  // The hex output serves as the reference for both byte orders. This test therefore shows that
  // two ways of writing agree; whether the codes themselves are right is settled by the fixed rows
  // above.
  const Ran hex = RunProgram(SEGCODE_CLI, {"encode", "-w", "ht16k33", "-f", "hex"}, input);
  ASSERT_EQ(hex.status, 0) << hex.err;
  for (const bool big : {false, true}) {
    std::string expected;
    for (const std::string& word : Words(hex.out)) {
      // Base 16 accepts the 0x in front of the digits. Line ends are already gone, as raw output
      // has none either.
      const auto code = static_cast<unsigned>(std::stoul(word, nullptr, 16));
      const char low = static_cast<char>(code & 0xFFU);
      const char high = static_cast<char>(code >> 8U);
      // For 0x0406 the little order gives 0x06 0x04 and the big one 0x04 0x06. The bytes go
      // through unsigned arithmetic first, so codes with a high bit set are split correctly where
      // char is signed.
      expected += big ? std::string{high, low} : std::string{low, high};
    }
    const Ran raw = RunProgram(
        SEGCODE_CLI,
        {"encode", "-w", "ht16k33", "-f", "raw", "--byte-order", big ? "big" : "little"}, input);
    EXPECT_EQ(raw.status, 0);
    EXPECT_TRUE(raw.out == expected) << raw.out.size() << " bytes, not " << expected.size();
  }
}

}  // namespace
}  // namespace segcode::cli
