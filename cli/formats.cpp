// The output formats: reading --format and the writers of the formats that write whole texts,
// frames and maps.
#include "formats.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "calculator/character_tables.h"
#include "choice.h"
#include "codes/code_text.h"
#include "failure.h"
#include "font/kernel_map.h"
#include "font/seg14_map.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// Turns the rows of kFormats into what the commands need: a Format from the text of --format,
// checks and messages for unsuitable choices, help text, and output. ParseFormat yields the
// Format, CheckFormatKind and CheckArrayOptions test it against the other options, and
// AppendWholeText or a writer's own functions then append to the caller's string. The writers keep
// no state between calls, so the caller must keep heads, items or frames, and tails in order.
// InfoOf finds a row by the enum's number, so a row out of place would give a format another's
// name and writer; RowsInOrder stops that when compiling.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (static_cast<std::size_t>(kFormats[i].format) != i) {
      return false;
    }
  }
  return true;
}
static_assert(RowsInOrder(), "kFormats is indexed by Format");

// The type of a C array of codes of `width` bits.
std::string_view CType(std::size_t width) {
  // The cuts at 8 and 16 bits are those of Raw::Bytes, so a 14-bit code takes uint16_t here and
  // two bytes there.
  return width <= 8 ? "uint8_t" : width <= 16 ? "uint16_t" : "uint32_t";
}

// "0x06, 0xDB": a board image's bytes in a C or Python list.
void AppendBytes(std::string& out, std::span<const std::uint8_t> image) {
  for (std::size_t i = 0; i < image.size(); ++i) {
    out += i == 0 ? "" : ", ";
    out += FormatCode(image[i]);
  }
}

// "(0x06, 0xDB)", and "(0x06,)" for one byte, which Python would read as the byte alone.
void AppendTuple(std::string& out, std::span<const std::uint8_t> image) {
  out += "(";
  AppendBytes(out, image);
  // An empty image gives "()", which Python reads as an empty tuple.
  out += image.size() == 1 ? ",)" : ")";
}

// The name of the step time's constant beside an array of frames.
std::string StepName(const Heading& heading) { return heading.name + "_STEP_MS"; }

}  // namespace

namespace writers {

// Writers inherit from None and hide the members they have, so the pointers in kWriter are never
// null and a wrong call ends here. It is neither a UsageError nor a DataError, because the user's
// input is not the cause.
void Missing() { throw std::logic_error("a format written by a writer it does not have"); }

void Spaced::Frame(std::string& out, std::span<const std::uint8_t> image) {
  for (std::size_t i = 0; i < image.size(); ++i) {
    out += i == 0 ? "" : " ";
    out += FormatCode(image[i]);
  }
  out += '\n';
}

// Tail must get the same count: with 0 no brace is opened here, so none may be closed there.
void C::Head(std::string& out, const Heading& heading, std::size_t count) {
  out += "/* " + heading.comment + " */\n";
  if (count == 0) {
    // C has no empty arrays; say so rather than write one that does not compile.
    out += "/* " + heading.name + ": no digits */\n";
    return;
  }
  out += "const " + std::string(CType(heading.width)) + " " + heading.name + "[" +
         std::to_string(count) + "]" + (heading.progmem ? " PROGMEM" : "") + " = {\n";
}

// The label goes into the comment unescaped, so it must not contain the mark that ends a C
// comment.
void C::Item(std::string& out, std::uint32_t code, std::size_t width, std::string_view label,
             bool /*first*/) {
  out += "    " + FormatHex({code, width}) + ", /* ";
  out += label;
  out += " */\n";
}

void C::Tail(std::string& out, std::size_t count) { out += count == 0 ? "" : "};\n"; }

void C::Image(std::string& out, const Heading& heading, std::span<const std::uint8_t> image) {
  out += "/* " + heading.comment + " */\n";
  out += "const uint8_t " + heading.name + "[" + std::to_string(image.size()) + "]" +
         (heading.progmem ? " PROGMEM" : "") + " = {";
  AppendBytes(out, image);
  out += "};\n";
}

// The sizes are written before any frame, so array.frames and array.bytes must match the Frame
// calls that follow: 10 frames of 4 bytes give [10][4]. PROGMEM goes on the array alone, not on
// the step constant.
void C::FramesHead(std::string& out, const Heading& heading, const FrameArray& array) {
  out += "/* " + heading.comment + " */\n";
  out += "const unsigned " + StepName(heading) + " = " + std::to_string(array.stepMs) + ";\n";
  out += "const uint8_t " + heading.name + "[" + std::to_string(array.frames) + "][" +
         std::to_string(array.bytes) + "]" + (heading.progmem ? " PROGMEM" : "") + " = {\n";
}

void C::Frame(std::string& out, std::span<const std::uint8_t> image) {
  out += "    {";
  AppendBytes(out, image);
  out += "},\n";
}

void C::FramesTail(std::string& out) { out += "};\n"; }

// Needs no case for zero codes as C::Head does, since empty parentheses are a valid tuple.
void Python::Head(std::string& out, const Heading& heading, std::size_t /*count*/) {
  out += "# " + heading.comment + "\n";
  out += heading.name + " = (\n";
}

void Python::Item(std::string& out, std::uint32_t code, std::size_t width, std::string_view label,
                  bool /*first*/) {
  // The comma stands before the # because Python ignores the rest of the line; it also keeps a
  // single code a tuple.
  out += "    " + FormatHex({code, width}) + ",  # ";
  out += label;
  out += '\n';
}

void Python::Tail(std::string& out, std::size_t /*count*/) { out += ")\n"; }

void Python::Image(std::string& out, const Heading& heading, std::span<const std::uint8_t> image) {
  out += "# " + heading.comment + "\n" + heading.name + " = ";
  AppendTuple(out, image);
  out += "\n";
}

void Python::FramesHead(std::string& out, const Heading& heading, const FrameArray& array) {
  out += "# " + heading.comment + "\n";
  out += StepName(heading) + " = " + std::to_string(array.stepMs) + "\n";
  out += heading.name + " = (\n";
}

void Python::Frame(std::string& out, std::span<const std::uint8_t> image) {
  out += "    ";
  AppendTuple(out, image);
  // With this comma a single frame is still a tuple of tuples, so indexing by frame works for any
  // number of them.
  out += ",\n";
}

void Python::FramesTail(std::string& out) { out += ")\n"; }

void Line::Head(std::string& out, const Heading& heading, std::size_t /*count*/) {
  out += PolarityWord(heading.polarity);
  out += EscapedText(heading.characters) + " " + heading.wiring + " ";
}

// Separates codes with a bare comma and lower-cases them, so 0x3F and 0x06 come out as 0x3f,0x06.
void Line::Item(std::string& out, std::uint32_t code, std::size_t width, std::string_view /*label*/,
                bool first) {
  out += first ? "" : ",";
  out += LowerAscii(FormatHex({code, width}));
}

void Line::Tail(std::string& out, std::size_t /*count*/) { out += '\n'; }

void MapSeg7::Map(std::string& out, const DigitFont& font, const Mounting& mounting) {
  const auto map = KernelSegmentMap(font.Seven(), mounting);
  // The length is passed because zero bytes are data in a map; appended as a C string it would
  // stop at the first one.
  out.append(reinterpret_cast<const char*>(map.data()), map.size());
}

void MapSeg14::Map(std::string& out, const DigitFont& font, const Mounting& mounting) {
  const auto map = KernelSeg14Map(font, mounting);
  out.append(reinterpret_cast<const char*>(map.data()), map.size());
}

}  // namespace writers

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
    // A real format that this command refuses gets its own message: for encode, "line" ends here,
    // while "lines" falls through to the list of names.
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

void CheckFormatKind(Format format, DigitKind kind) {
  const FormatInfo& info = InfoOf(format);
  if (!info.kinds.Has(kind)) {
    throw UsageError(
        "--format " + Quoted(info.name) + ": " +
        std::string(kind == DigitKind::Seven ? info.otherKinds.seven : info.otherKinds.wider));
  }
}

// Puts byDefault first without asking whether the command takes it, so the caller must pass one
// that it does.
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
      // Pads names to 12 columns, or to two spaces past a longer name, so the help never touches
      // the name and resize never cuts it: "map_seg14" needs 11 and gets 12.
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
  // "the c format", "the c and python formats": the formats that have what is asked.
  const auto those = [](bool (*has)(const FormatInfo&)) {
    std::vector<std::string_view> names;
    for (const FormatInfo& info : kFormats) {
      if (has(info)) {
        names.push_back(info.name);
      }
    }
    std::string text = "the ";
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Testing i == 0 first matters for a single name, which is also the last and would otherwise
      // start with " and ". Three names would read "a, b and c".
      text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    }
    return text + (names.size() == 1 ? " format" : " formats");
  };
  const FormatInfo& info = InfoOf(format);
  if (progmem && !info.progmem) {
    throw UsageError("--progmem: only " + those([](const FormatInfo& row) { return row.progmem; }) +
                     " has PROGMEM");
  }
  // The default is returned unchecked, and for formats without a name too, so callers need not ask
  // which formats have one.
  if (!name) {
    return std::string(byDefault);
  }
  // Must come before the name is checked, which dereferences the language.
  if (!info.language) {
    throw UsageError("--name: only " +
                     those([](const FormatInfo& row) { return row.language.has_value(); }) +
                     " have a name");
  }
  if (const std::optional<std::string> problem = ArrayNameProblem(*name, *info.language)) {
    throw UsageError("--name " + Quoted(*name) + ": " + *problem);
  }
  return *name;
}

// Only for formats whose Writing is WholeText; another's head is Missing and throws before
// anything is appended. With no codes only head and tail run, both given the same count.
void AppendWholeText(std::string& out, Format format, const Heading& heading,
                     std::span<const LabelledCode> codes) {
  const FormatWriter& writer = WriterOf(format);
  writer.head(out, heading, codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    writer.item(out, codes[i].code, heading.width, codes[i].label, i == 0);
  }
  writer.tail(out, codes.size());
}

}  // namespace segcode::cli
