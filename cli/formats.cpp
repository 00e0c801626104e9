// The output formats.
#include "formats.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "array_name.h"
#include "calculator/character_tables.h"
#include "choice.h"
#include "failure.h"
#include "text/plain_text.h"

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
  return text + heading.drawing;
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
  out += EscapedText(heading.characters) + " " + heading.wiring.Name() + " ";
}

}  // namespace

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
      throw UsageError("--format " + Quoted(text) + ": " + std::string(info.what) + " is made by " +
                       info.commands.Quoted() + " only");
    }
    return *format;
  }
  // Only the formats this command takes: naming one it refuses would be no help.
  std::string names;
  for (const FormatInfo& info : kFormats) {
    if (info.commands.Has(command)) {
      names += (names.empty() ? "" : ", ") + std::string(info.name);
    }
  }
  throw UsageError("--format " + Quoted(text) + ": not a format (" + names + ")");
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
      const std::string_view help = command == Command::Frame     ? info.frameHelp
                                    : command == Command::Animate ? info.animateHelp
                                                                  : info.help;
      list += "  " + name + std::string(help) + "\n";
    }
  }
  return list;
}

std::string CheckArrayOptions(Format format, const std::optional<std::string>& name,
                              std::string_view byDefault, bool progmem) {
  if (progmem && format != Format::C) {
    throw UsageError("--progmem: only the c format has PROGMEM");
  }
  if (!name) {
    return std::string(byDefault);
  }
  if (format != Format::C && format != Format::Python) {
    throw UsageError("--name: only the c and python formats have a name");
  }
  const Language language = format == Format::C ? Language::C : Language::Python;
  if (const std::optional<std::string> problem = ArrayNameProblem(*name, language)) {
    throw UsageError("--name " + Quoted(*name) + ": " + *problem);
  }
  return *name;
}

void AppendWholeTextHead(std::string& out, Format format, const Heading& heading,
                         std::size_t count) {
  switch (format) {
    case Format::C:
      AppendCHead(out, heading, count);
      return;
    case Format::Python:
      AppendPythonHead(out, heading);
      return;
    case Format::Line:
      AppendLineHead(out, heading);
      return;
    case Format::Hex:
    case Format::Bin:
    case Format::Dec:
    case Format::Raw:
    case Format::MapSeg7:
    case Format::MapSeg14:
      break;
  }
  throw std::logic_error("a format that is not written as a whole text");
}

void AppendWholeTextCode(std::string& out, Format format, std::uint8_t code, std::string_view label,
                         bool first) {
  switch (format) {
    case Format::C:
      out += "    " + FormatCode(code) + ", /* ";
      out += label;
      out += " */\n";
      return;
    case Format::Python:
      out += "    " + FormatCode(code) + ",  # ";
      out += label;
      out += '\n';
      return;
    case Format::Line:
      out += first ? "" : ",";
      out += FormatCode(code, DigitCase::Lower);
      return;
    case Format::Hex:
    case Format::Bin:
    case Format::Dec:
    case Format::Raw:
    case Format::MapSeg7:
    case Format::MapSeg14:
      break;
  }
  throw std::logic_error("a format that is not written as a whole text");
}

void AppendWholeTextTail(std::string& out, Format format, std::size_t count) {
  switch (format) {
    case Format::C:
      out += count == 0 ? "" : "};\n";
      return;
    case Format::Python:
      out += ")\n";
      return;
    case Format::Line:
      out += '\n';
      return;
    case Format::Hex:
    case Format::Bin:
    case Format::Dec:
    case Format::Raw:
    case Format::MapSeg7:
    case Format::MapSeg14:
      break;
  }
  throw std::logic_error("a format that is not written as a whole text");
}

void AppendWholeText(std::string& out, Format format, const Heading& heading,
                     std::span<const LabelledCode> codes) {
  AppendWholeTextHead(out, format, heading, codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    AppendWholeTextCode(out, format, codes[i].code, codes[i].label, i == 0);
  }
  AppendWholeTextTail(out, format, codes.size());
}

std::string CharacterLabel(char32_t character) {
  if (character == U' ') {
    return "space";
  }
  // Besides ASCII, only the degree sign, the one character of our fonts beyond it, stands for
  // itself; any other is named by its code point.
  std::string text;
  if (character < 0x80 || character == U'\u00B0') {
    AppendCharacter(text, character);
  } else {
    AppendCodePoint(text, character);
  }
  return text;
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
    AppendCharacter(out, decoded.characters[i]);
  }
  out += '\n';
}

void AppendArt(std::string& out, std::span<const SegmentMask> digits, const Mounting& mounting) {
  const bool firstHasPoint = !digits.empty() && IsLit(digits[0], Segment::Dp);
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
  const auto mark = [lit](S segment, char c) { return IsLit(lit, segment) ? c : ' '; };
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
    if (left_ && !top_ && IsLit(lit, S::Dp) && spaces_ > 0) {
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

}  // namespace segcode::cli
