// The output formats.
#include "formats.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "character_tables.h"
#include "failure.h"

namespace segcode::cli {
namespace {

constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (static_cast<std::size_t>(kFormats[i].format) != i) {
      return false;
    }
  }
  return true;
}
static_assert(RowsInOrder(), "kFormats is indexed by Format");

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
    out += (i == 0 ? "" : ",") + FormatCode(codes[i].code, DigitCase::Lower);
  }
  out += '\n';
}

}  // namespace

std::string DefaultMarked(std::string_view name) {
  // Read through a volatile pointer: a text this short written in place becomes immediate stores,
  // which lintian's spelling check reads as a misspelt word in the program.
  static constexpr char kMark[] = " (default)";
  const char* volatile mark = kMark;
  return std::string(name) + mark;
}

std::optional<Format> FormatNamed(std::string_view name) {
  for (const FormatInfo& info : kFormats) {
    if (info.name == name) {
      return info.format;
    }
  }
  return std::nullopt;
}

Format ParseFormat(std::string_view text, Command command) {
  if (const std::optional<Format> format = FormatNamed(text)) {
    const FormatInfo& info = InfoOf(*format);
    if (!info.commands.Has(command)) {
      throw UsageError("--format '" + std::string(text) + "': " + std::string(info.what) +
                       " is made by " + info.commands.Quoted() + " only");
    }
    return *format;
  }
  std::string names;
  for (const FormatInfo& info : kFormats) {
    names += (names.empty() ? "" : ", ") + std::string(info.name);
  }
  throw UsageError("--format '" + std::string(text) + "': not a format (" + names + ")");
}

std::string FormatOptionHelp(Command command, Format byDefault) {
  std::string help = "Output format: " + DefaultMarked(InfoOf(byDefault).name);
  for (const FormatInfo& info : kFormats) {
    if (info.commands.Has(command) && info.format != byDefault) {
      help += ", " + std::string(info.name);
    }
  }
  return help;
}

std::string FormatList(Command command) {
  std::string list = "Formats:\n";
  for (const FormatInfo& info : kFormats) {
    if (info.commands.Has(command)) {
      std::string name(info.name);
      name.resize(std::max<std::size_t>(name.size() + 2, 12), ' ');
      list += "  " + name + std::string(info.help) + "\n";
    }
  }
  return list;
}

void CheckArrayOptions(Format format, const std::string& name, bool progmem) {
  if (progmem && format != Format::C) {
    throw UsageError("--progmem: only the c format has PROGMEM");
  }
  if (!IsIdentifier(name)) {
    throw UsageError("--name '" + name + "': not a C or Python name");
  }
}

void AppendWholeText(std::string& out, Format format, const Heading& heading,
                     std::span<const LabelledCode> codes) {
  switch (format) {
    case Format::C:
      AppendC(out, heading, codes);
      return;
    case Format::Python:
      AppendPython(out, heading, codes);
      return;
    case Format::Line:
      AppendLine(out, heading, codes);
      return;
    case Format::Hex:
    case Format::Bin:
    case Format::Dec:
    case Format::Raw:
    case Format::MapSeg7:
      break;
  }
  throw std::logic_error("a format that is not written as a whole text");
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
    if (IsLit(decoded.lit, static_cast<Segment>(i))) {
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
  const bool margin = left && !mounting.rotated && !digits.empty() && IsLit(digits[0], S::Dp);
  for (int row = 0; row < 3; ++row) {
    std::string line = margin ? " " : "";
    for (const SegmentMask lit : digits) {
      const auto mark = [lit](S segment, char c) { return IsLit(lit, segment) ? c : ' '; };
      if (row == 0) {
        line += {left && top ? mark(S::Dp, '.') : ' ', mark(S::A, '_'), ' ',
                 !left && top ? mark(S::Dp, '.') : ' '};
      } else if (row == 1) {
        line += {mark(S::F, '|'), mark(S::G, '_'), mark(S::B, '|'), ' '};
      } else {
        if (left && !top && IsLit(lit, S::Dp)) {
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
