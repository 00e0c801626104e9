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

/// A streaming format: appends `code`, with a space before it unless it is the line's first.
inline void AppendCode(std::string& out, Format format, std::uint8_t code, bool first) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (format == Format::Raw) {
    out.push_back(static_cast<char>(code));
    return;
  }
  if (!first) {
    out.push_back(' ');
  }
  if (format == Format::Hex) {
    const char text[] = {'0', 'x', kHex[code >> 4U], kHex[code & 0x0FU]};
    out.append(text, sizeof text);
  } else if (format == Format::Bin) {
    out += "0b";
    for (int bit = 7; bit >= 0; --bit) {
      out.push_back(((code >> static_cast<unsigned>(bit)) & 1U) != 0 ? '1' : '0');
    }
  } else {
    out += std::to_string(code);
  }
}

/// Ends a line of a streaming format: a line feed, except in raw, which has nothing between codes.
inline void EndCodeLine(std::string& out, Format format) {
  if (format != Format::Raw) {
    out.push_back('\n');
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

/// True when `name` can name a C array and a Python variable.
bool IsIdentifier(std::string_view name);

}  // namespace segcode::cli
