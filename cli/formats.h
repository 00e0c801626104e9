// Every way segcode-cli writes codes, in one place: the code lists, the C and Python arrays, the
// window's common-output line, the decoded lines and the drawn digits.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "command.h"
#include "digit/decoding.h"
#include "digit/mounting.h"
#include "digit/segment.h"
#include "digit/wiring.h"
#include "font/font.h"
#include "text/text_encoder.h"

namespace segcode::cli {

enum class Format : std::uint8_t { Hex, Bin, Dec, C, Python, Raw, Line, MapSeg7, MapSeg14 };

/// How a format is written.
enum class Writing : std::uint8_t {
  /// Code by code as the input comes, with WriteCode() (hex, bin, dec, raw).
  Stream,
  /// A text at a time, with a heading and a comment for each code, by AppendWholeText().
  WholeText,
  /// The kernel's map of every ASCII character, whatever was asked.
  KernelMap,
};

/// Everything the program knows of a format.
struct FormatInfo {
  Format format;
  /// The value of --format.
  std::string_view name;
  /// The commands that take it.
  Commands commands;
  Writing writing;
  /// Its line in the help of the commands of digits that take it.
  std::string_view help;
  /// What it writes, as a message names it.
  std::string_view what;
  /// Its line in the help of frame and of animate, which write a board's bytes; empty where the
  /// command does not take it.
  std::string_view frameHelp;
  std::string_view animateHelp;
};

/// The formats, in the order of Format. A new format is a row here and a case of WithFormat();
/// each command that takes it then says how it is written.
inline constexpr std::array<FormatInfo, 9> kFormats{{
    {Format::Hex, "hex",
     Commands(Command::Encode, Command::Table, Command::Convert, Command::Frame, Command::Animate),
     Writing::Stream, "0x3F: upper-case digits, separated by spaces", "hexadecimal codes",
     "0x06 0xDB 0x4F 0x66: the image's bytes in address order",
     "A line for each frame, its bytes as frame writes them"},
    {Format::Bin, "bin", Commands(Command::Encode, Command::Table, Command::Convert),
     Writing::Stream, "0b00111111, separated by spaces", "binary codes", "", ""},
    {Format::Dec, "dec", Commands(Command::Encode, Command::Table, Command::Convert),
     Writing::Stream, "63, separated by spaces", "decimal codes", "", ""},
    {Format::C, "c",
     Commands(Command::Encode, Command::Table, Command::Convert, Command::Frame, Command::Animate),
     Writing::WholeText, "A C array, a comment for each code", "the C array",
     "A C array of the image's bytes, the board in a comment",
     "A C array of the frames' bytes and a constant of the step time"},
    {Format::Python, "python",
     Commands(Command::Encode, Command::Table, Command::Convert, Command::Frame, Command::Animate),
     Writing::WholeText, "A Python tuple, a comment for each code", "the Python tuple",
     "A Python tuple of the image's bytes, the board in a comment",
     "A Python tuple of the frames' tuples and a constant of the step time"},
    {Format::Raw, "raw",
     Commands(Command::Encode, Command::Table, Command::Convert, Command::Frame, Command::Animate),
     Writing::Stream, "The bytes themselves, nothing between them", "raw bytes",
     "The image's bytes themselves, nothing between them",
     "The frames' bytes themselves, one frame after another"},
    {Format::Line, "line", Commands(Command::Table), Writing::WholeText,
     "The window's common-output line", "the common-output line", "", ""},
    {Format::MapSeg7, "map_seg7", Commands(Command::Table), Writing::KernelMap,
     "The kernel's 128-byte character map", "the kernel's character map", "", ""},
    {Format::MapSeg14, "map_seg14", Commands(Command::Table), Writing::KernelMap,
     "The kernel's 256-byte fourteen-segment map (--segments 14)",
     "the kernel's fourteen-segment map", "", ""},
}};

constexpr bool BoardHelpsGiven() {
  return std::all_of(kFormats.begin(), kFormats.end(), [](const FormatInfo& info) {
    return info.commands.Has(Command::Frame) == !info.frameHelp.empty() &&
           info.commands.Has(Command::Animate) == !info.animateHelp.empty();
  });
}
static_assert(BoardHelpsGiven(), "frame and animate have a help line for each format they take");

constexpr const FormatInfo& InfoOf(Format format) {
  return kFormats[static_cast<std::size_t>(format)];
}

/// The format called `name`, or nothing.
std::optional<Format> FormatNamed(std::string_view name);

/// Reads the value of --format for `command`. Throws UsageError for a name that is no format or
/// a format the command does not take.
Format ParseFormat(std::string_view text, Command command);

/// The help of --format: "Output format: hex (default), bin, ...", the formats `command` takes.
std::string FormatOptionHelp(Command command, Format byDefault);
/// The help's list of the formats `command` takes, a line each with what it writes.
std::string FormatList(Command command);

/// Checks --name and --progmem against the format (only c and python have a name, PROGMEM is
/// C's alone) and the name against the format's language; returns the name, `byDefault` when none
/// was given. Throws UsageError.
std::string CheckArrayOptions(Format format, const std::optional<std::string>& name,
                              std::string_view byDefault, bool progmem);

/// Calls `run` with the format as a template argument, so that the choice of format is made
/// once and not for every code.
template <typename Run>
void WithFormat(Format format, Run&& run) {
  switch (format) {
    case Format::Hex:
      run.template operator()<Format::Hex>();
      return;
    case Format::Bin:
      run.template operator()<Format::Bin>();
      return;
    case Format::Dec:
      run.template operator()<Format::Dec>();
      return;
    case Format::C:
      run.template operator()<Format::C>();
      return;
    case Format::Python:
      run.template operator()<Format::Python>();
      return;
    case Format::Raw:
      run.template operator()<Format::Raw>();
      return;
    case Format::Line:
      run.template operator()<Format::Line>();
      return;
    case Format::MapSeg7:
      run.template operator()<Format::MapSeg7>();
      return;
    case Format::MapSeg14:
      run.template operator()<Format::MapSeg14>();
      return;
  }
}

/// The most bytes WriteCode() writes for one code: a space and "0b" with eight digits.
inline constexpr std::size_t kMaxCodeBytes = 11;

/// A streaming format: writes `code` at `out`, with a space before it unless it is the line's
/// first, and returns the end of what it wrote.
template <Format F>
char8_t* WriteCode(char8_t* out, std::uint8_t code, bool first) {
  static_assert(InfoOf(F).writing == Writing::Stream);
  if constexpr (F == Format::Raw) {
    *out++ = static_cast<char8_t>(code);
    return out;
  }
  if (!first) {
    *out++ = u8' ';
  }
  if constexpr (F == Format::Hex) {
    out[0] = u8'0';
    out[1] = u8'x';
    out[2] = static_cast<char8_t>(kHexDigits[code >> 4U]);
    out[3] = static_cast<char8_t>(kHexDigits[code & 0x0FU]);
    return out + 4;
  } else if constexpr (F == Format::Bin) {
    *out++ = u8'0';
    *out++ = u8'b';
    for (unsigned bit = 8; bit-- > 0;) {
      *out++ = ((code >> bit) & 1U) != 0 ? u8'1' : u8'0';
    }
    return out;
  } else {
    if (code >= 100) {
      *out++ = static_cast<char8_t>(u8'0' + code / 100);
    }
    if (code >= 10) {
      *out++ = static_cast<char8_t>(u8'0' + code / 10 % 10);
    }
    *out++ = static_cast<char8_t>(u8'0' + code % 10);
    return out;
  }
}

/// Ends a line of a streaming format: a line feed, except in raw, which has nothing between codes.
template <Format F>
char8_t* WriteLineEnd(char8_t* out) {
  if constexpr (F != Format::Raw) {
    *out++ = u8'\n';
  }
  return out;
}

/// A code with what its comment says about it.
struct LabelledCode {
  std::uint8_t code;
  std::string label;
};

/// What a whole-text format says about the codes.
struct Heading {
  Wiring wiring;
  Polarity polarity;
  ShapeVariants variants;
  /// The array's name (c, python).
  std::string name;
  /// AVR's PROGMEM on the array (c).
  bool progmem = false;
  /// How the line format's heading names the characters, such as "0-F".
  std::string characters;
  /// What the comments say of the font beyond the variants, such as " Font linux." (c, python).
  std::string drawing;
};

/// Appends the codes in a format written as a whole text: a C array, a Python tuple or the
/// window's common-output line.
void AppendWholeText(std::string& out, Format format, const Heading& heading,
                     std::span<const LabelledCode> codes);
/// The same a piece at a time, for codes too many to hold: the heading of `count` codes, each code
/// (`first` for the first one), then the end.
void AppendWholeTextHead(std::string& out, Format format, const Heading& heading,
                         std::size_t count);
void AppendWholeTextCode(std::string& out, Format format, std::uint8_t code, std::string_view label,
                         bool first);
void AppendWholeTextTail(std::string& out, Format format, std::size_t count);

/// How a comment names a character: itself, "space", or U+XXXX for what is not printable.
std::string CharacterLabel(char32_t character);
/// How a comment names a digit of an encoded text, such as "1." or "K (no shape)".
std::string DigitLabel(const Digit& digit);

/// Appends one decoded line: the code, the lit segments, the characters, tab-separated.
void AppendDecoded(std::string& out, std::uint8_t code, const Decoded& decoded);
/// Appends the digits drawn side by side in three rows of "_", "|" and ".". On a mounted display
/// the point is drawn where the reader sees it: top left when turned, bottom left in a mirror, top
/// right with both.
void AppendArt(std::string& out, std::span<const SegmentMask> digits,
               const Mounting& mounting = {});

/// One of AppendArt()'s rows a digit at a time, for digits too many to hold: Add() each digit in
/// the order the reader sees them, then End().
class ArtRow {
public:
  /// Row 0, 1 or 2; `firstHasPoint` says whether the first digit lights dp.
  ArtRow(std::string& out, int row, const Mounting& mounting, bool firstHasPoint);
  void Add(SegmentMask lit);
  void End();

private:
  void Put(char c);

  std::string& out_;
  int row_;
  bool top_;
  bool left_;
  // Spaces not written yet: a row ends without them.
  std::size_t spaces_ = 0;
};

}  // namespace segcode::cli
