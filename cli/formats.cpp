// The output formats.
#include "formats.h"
#include "quoting.h"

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
  return text;
}

void AppendCHead(std::string& out, const Heading& heading, std::size_t count) {
  out += "/* " + Description(heading) + " */\n";
  if (count == 0) {
    // C has no empty arrays; say so rather than write one that does not compile.
    out += "/* " + heading.name + ": no digits */\n";
    return;
  }
  out += "const uint8_t " + heading.name + "[" + std::to_string(count) + "]" +
         (heading.progmem ? " PROGMEM" : "") + " = {\n";
}

void AppendPythonHead(std::string& out, const Heading& heading) {
  out += "# " + Description(heading) + "\n";
  out += heading.name + " = (\n";
}

// The window's common-output line: for "0-F" in dp-a it is the window's text byte for byte.
void AppendLineHead(std::string& out, const Heading& heading) {
  out += PolarityWord(heading.polarity);
  out += heading.characters + " " + heading.wiring.Name() + " ";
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
  throw UsageError("--format " + QuotedText(text) + ": not a format (" + std::string(kFormatNames) +
                   ")");
}

std::string_view FormatNames() { return kFormatNames; }

bool IsWholeText(Format format) {
  return format == Format::C || format == Format::Python || format == Format::Line;
}

void AppendWholeTextHead(std::string& out, Format format, const Heading& heading,
                         std::size_t count) {
  if (format == Format::C) {
    AppendCHead(out, heading, count);
  } else if (format == Format::Python) {
    AppendPythonHead(out, heading);
  } else {
    AppendLineHead(out, heading);
  }
}

void AppendWholeTextCode(std::string& out, Format format, std::uint8_t code, std::string_view label,
                         bool first) {
  if (format == Format::C) {
    out += "    " + FormatCode(code) + ", /* ";
    out += label;
    out += " */\n";
  } else if (format == Format::Python) {
    out += "    " + FormatCode(code) + ",  # ";
    out += label;
    out += '\n';
  } else {
    out += first ? "" : ",";
    out += LowerHex(code);
  }
}

void AppendWholeTextTail(std::string& out, Format format, std::size_t count) {
  if (format == Format::C) {
    out += count == 0 ? "" : "};\n";
  } else if (format == Format::Python) {
    out += ")\n";
  } else {
    out += '\n';
  }
}

void AppendWholeText(std::string& out, Format format, const Heading& heading,
                     std::span<const LabelledCode> codes) {
  AppendWholeTextHead(out, format, heading, codes.size());
  if (format != Format::C || !codes.empty()) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
      AppendWholeTextCode(out, format, codes[i].code, codes[i].label, i == 0);
    }
  }
  AppendWholeTextTail(out, format, codes.size());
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
  const bool firstHasPoint = !digits.empty() && Lit(digits[0], Segment::Dp);
  for (int row = 0; row < 3; ++row) {
    ArtRow line(out, row, mounting, firstHasPoint);
    for (const SegmentMask lit : digits) {
      line.Add(lit);
    }
    line.End();
  }
}

// Each digit takes four columns, the last a gap to its right. A point to the left of a digit goes
// into the gap of the digit before it, or into a column of its own before the first.
ArtRow::ArtRow(std::string& out, int row, const Mounting& mounting, bool firstHasPoint)
    : out_(out), row_(row), top_(mounting.rotated), left_(mounting.rotated != mounting.mirrored) {
  if (left_ && !top_ && firstHasPoint) {
    Put(' ');
  }
}

void ArtRow::Add(SegmentMask lit) {
  using S = Segment;
  const auto mark = [lit](S segment, char c) { return Lit(lit, segment) ? c : ' '; };
  if (row_ == 0) {
    Put(left_ && top_ ? mark(S::Dp, '.') : ' ');
    Put(mark(S::A, '_'));
    Put(' ');
    Put(!left_ && top_ ? mark(S::Dp, '.') : ' ');
  } else if (row_ == 1) {
    Put(mark(S::F, '|'));
    Put(mark(S::G, '_'));
    Put(mark(S::B, '|'));
    Put(' ');
  } else {
    // The point takes the gap before the digit, which is always still a space.
    if (left_ && !top_ && Lit(lit, S::Dp) && spaces_ > 0) {
      --spaces_;
      Put('.');
    }
    Put(mark(S::E, '|'));
    Put(mark(S::D, '_'));
    Put(mark(S::C, '|'));
    Put(!left_ && !top_ ? mark(S::Dp, '.') : ' ');
  }
}

void ArtRow::End() {
  spaces_ = 0;
  out_ += '\n';
}

void ArtRow::Put(char c) {
  if (c == ' ') {
    ++spaces_;
    return;
  }
  out_.append(spaces_, ' ');
  spaces_ = 0;
  out_ += c;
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
