// Every way segcode-cli writes codes, in one place: the code lists, the C and Python arrays, the
// window's common-output line, the decoded lines and the drawn digits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "decoding.h"
#include "font.h"
#include "mounting.h"
#include "text_encoder.h"
#include "wiring.h"

namespace segcode::cli {

enum class Format : std::uint8_t { Hex, Bin, Dec, C, Python, Raw, Line, MapSeg7 };

/// Reads the value of --format; "line" and "map_seg7" only where `lineAllowed` (table). Throws
/// UsageError.
Format ParseFormat(std::string_view text, bool lineAllowed);
/// The format names, for help texts and completion.
std::string_view FormatNames();

/// True for the formats written a whole text at a time (c, python, line); the others stream.
bool IsWholeText(Format format);

/// The most bytes WriteCode() writes for one code: a space and "0b" with eight digits.
inline constexpr std::size_t kMaxCodeBytes = 11;

/// A streaming format: writes `code` at `out`, with a space before it unless it is the line's
/// first, and returns the end of what it wrote.
template <Format F>
char8_t* WriteCode(char8_t* out, std::uint8_t code, bool first) {
  static_assert(F == Format::Hex || F == Format::Bin || F == Format::Dec || F == Format::Raw);
  if constexpr (F == Format::Raw) {
    *out++ = static_cast<char8_t>(code);
    return out;
  }
  if (!first) {
    *out++ = u8' ';
  }
  if constexpr (F == Format::Hex) {
    static constexpr char8_t kHex[] = u8"0123456789ABCDEF";
    out[0] = u8'0';
    out[1] = u8'x';
    out[2] = kHex[code >> 4U];
    out[3] = kHex[code & 0x0FU];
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

/// Calls `run` with the streaming format as a template argument, so that the choice of format is
/// made once and not for every code.
template <typename Run>
void WithStreamFormat(Format format, Run&& run) {
  switch (format) {
    case Format::Hex:
      run.template operator()<Format::Hex>();
      break;
    case Format::Bin:
      run.template operator()<Format::Bin>();
      break;
    case Format::Dec:
      run.template operator()<Format::Dec>();
      break;
    default:
      run.template operator()<Format::Raw>();
      break;
  }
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
};

/// Appends the codes as a C array, a Python tuple or the window's common-output line.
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

/// True when `name` can name a C array and a Python variable.
bool IsIdentifier(std::string_view name);

}  // namespace segcode::cli
