// The output formats.
#include "formats.h"

#include <array>
#include <cstdio>

#include "character_tables.h"
#include "failure.h"

namespace segcode::cli {
namespace {

struct FormatName {
  std::string_view name;
  Format format;
};

constexpr std::array<FormatName, 8> kFormats{{
    {"hex", Format::Hex},
    {"bin", Format::Bin},
    {"dec", Format::Dec},
    {"c", Format::C},
    {"python", Format::Python},
    {"raw", Format::Raw},
    {"line", Format::Line},
    {"map_seg7", Format::MapSeg7},
}};

constexpr std::string_view kFormatNames = "hex, bin, dec, c, python, raw, line, map_seg7";

bool Lit(SegmentMask lit, Segment segment) {
  return (lit & (1U << static_cast<unsigned>(segment))) != 0;
}

std::string LowerHex(std::uint8_t code) {
  static constexpr char kHex[] = "0123456789abcdef";
  return {'0', 'x', kHex[code >> 4U], kHex[code & 0x0FU]};
}

// "Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode."
std::string Description(const Heading& heading) {
  std::string text = "Wiring, bit 7 to bit 0:";
  for (std::size_t bit = kSegmentCount; bit-- > 0;) {
    text += ' ';
    text += SegmentName(heading.wiring.SegmentAtBit(bit));
  }
  if (const auto preset = heading.wiring.PresetName()) {
    text += " (" + std::string(*preset) + ")";
  }
  text += heading.polarity == Polarity::CommonCathode ? ". Common cathode." : ". Common anode.";
  if (heading.variants.noTails) {
    text += " 6 and 9 without tails.";
  }
  if (heading.variants.hookedSeven) {
    text += " 7 with segment f.";
  }
  return text + heading.drawing;
}

void AppendC(std::string& out, const Heading& heading, std::span<const LabelledCode> codes) {
  out += "/* " + Description(heading) + " */\n";
  if (codes.empty()) {
    // C has no empty arrays; say so rather than write one that does not compile.
    out += "/* " + heading.name + ": no digits */\n";
    return;
  }
  out += "const uint8_t " + heading.name + "[" + std::to_string(codes.size()) + "]" +
         (heading.progmem ? " PROGMEM" : "") + " = {\n";
  for (const LabelledCode& code : codes) {
    out += "    " + FormatCode(code.code) + ", /* " + code.label + " */\n";
  }
  out += "};\n";
}

void AppendPython(std::string& out, const Heading& heading, std::span<const LabelledCode> codes) {
  out += "# " + Description(heading) + "\n";
  out += heading.name + " = (\n";
  for (const LabelledCode& code : codes) {
    out += "    " + FormatCode(code.code) + ",  # " + code.label + "\n";
  }
  out += ")\n";
}

// The window's common-output line: for "0-F" in dp-a it is the window's text byte for byte.
void AppendLine(std::string& out, const Heading& heading, std::span<const LabelledCode> codes) {
  out += PolarityWord(heading.polarity);
  out += heading.characters + " " + heading.wiring.Name() + " ";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    out += (i == 0 ? "" : ",") + LowerHex(codes[i].code);
  }
  out += '\n';
}

}  // namespace

Format ParseFormat(std::string_view text, bool lineAllowed) {
  for (const FormatName& entry : kFormats) {
    if (entry.name == text) {
      if (entry.format == Format::Line && !lineAllowed) {
        throw UsageError("--format 'line': the common-output line is made by 'table' only");
      }
      if (entry.format == Format::MapSeg7 && !lineAllowed) {
        throw UsageError("--format 'map_seg7': the kernel's character map is made by 'table' only");
      }
      return entry.format;
    }
  }
  throw UsageError("--format '" + std::string(text) + "': not a format (" +
                   std::string(kFormatNames) + ")");
}

std::string_view FormatNames() { return kFormatNames; }

bool IsWholeText(Format format) {
  return format == Format::C || format == Format::Python || format == Format::Line;
}

void AppendWholeText(std::string& out, Format format, const Heading& heading,
                     std::span<const LabelledCode> codes) {
  if (format == Format::C) {
    AppendC(out, heading, codes);
  } else if (format == Format::Python) {
    AppendPython(out, heading, codes);
  } else {
    AppendLine(out, heading, codes);
  }
}

std::string CharacterLabel(char32_t character) {
  if (character == U' ') {
    return "space";
  }
  if (character > U' ' && character < 0x7F) {
    return std::string(1, static_cast<char>(character));
  }
  if (character == U'\u00B0') {
    std::string text;
    AppendUtf8(text, character);
    return text;
  }
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(character));
  return text.data();
}

std::string DigitLabel(const Digit& digit) {
  std::string label = digit.character == 0 ? "" : CharacterLabel(digit.character);
  if (digit.point != 0) {
    label += static_cast<char>(digit.point);
  }
  if (digit.substituted) {
    label += " (no shape)";
  }
  return label;
}

void AppendDecoded(std::string& out, std::uint8_t code, const Decoded& decoded) {
  out += FormatCode(code);
  out += '\t';
  bool first = true;
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    if (Lit(decoded.lit, static_cast<Segment>(i))) {
      out += first ? "" : " ";
      out += SegmentName(static_cast<Segment>(i));
      first = false;
    }
  }
  out += '\t';
  for (std::size_t i = 0; i < decoded.characters.size(); ++i) {
    out += i == 0 ? "" : " ";
    AppendUtf8(out, decoded.characters[i]);
  }
  out += '\n';
}

void AppendArt(std::string& out, std::span<const SegmentMask> digits, const Mounting& mounting) {
  using S = Segment;
  // Each digit takes four columns, the last a gap to its right. A point to the left of a digit
  // goes into the gap of the digit before it, or into a column of its own before the first.
  const bool top = mounting.rotated;
  const bool left = mounting.rotated != mounting.mirrored;
  const bool margin = left && !mounting.rotated && !digits.empty() && Lit(digits[0], S::Dp);
  for (int row = 0; row < 3; ++row) {
    std::string line = margin ? " " : "";
    for (const SegmentMask lit : digits) {
      const auto mark = [lit](S segment, char c) { return Lit(lit, segment) ? c : ' '; };
      if (row == 0) {
        line += {left && top ? mark(S::Dp, '.') : ' ', mark(S::A, '_'), ' ',
                 !left && top ? mark(S::Dp, '.') : ' '};
      } else if (row == 1) {
        line += {mark(S::F, '|'), mark(S::G, '_'), mark(S::B, '|'), ' '};
      } else {
        if (left && !top && Lit(lit, S::Dp)) {
          line.back() = '.';
        }
        line += {mark(S::E, '|'), mark(S::D, '_'), mark(S::C, '|'),
                 !left && !top ? mark(S::Dp, '.') : ' '};
      }
    }
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    out += line + '\n';
  }
}

bool IsIdentifier(std::string_view name) {
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  if (name.empty() || !letter(name.front())) {
    return false;
  }
  for (const char c : name) {
    if (!letter(c) && (c < '0' || c > '9')) {
      return false;
    }
  }
  return true;
}

}  // namespace segcode::cli
