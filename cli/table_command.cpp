// The table of a set of characters in any format, for digits of every kind.
#include "table_command.h"

#include <memory>
#include <vector>

#include "characters.h"
#include "failure.h"
#include "formats.h"
#include "kind_options.h"
#include "output_options.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// A kernel's map is every ASCII character in its own bit order and polarity, and has no bit for
// dp; nothing else can change it.
void CheckKernelMap(const TableOptions& options, const Display& display, Format format) {
  const FormatInfo& info = InfoOf(format);
  // The map's own wiring is resolved by the same function as the user's, so the two compare
  // segment by segment.
  const DigitWiring own = ResolveWiring(display.kind, std::string(info.writer->mapWiring), "");
  // dp is left out of the comparison, so a wiring that differs from the map's only in where dp
  // sits is accepted.
  if (display.wiring.WithoutDp() != own.WithoutDp()) {
    throw UsageError("--wiring " + Quoted(options.display.wiring.value_or("")) + ": " +
                     std::string(info.name) + " has its own bit order (" +
                     std::string(info.writer->mapOrder) + ")");
  }
  if (display.polarity == Polarity::CommonAnode) {
    throw UsageError("--anode: " + std::string(info.name) +
                     " has its own polarity (a lit segment is a 1 bit)");
  }
  if (options.all || options.characters) {
    throw UsageError(std::string(options.all ? "--all" : "CHARS") + ": " + std::string(info.name) +
                     " always holds every ASCII character");
  }
  if (display.point != PointMode::AsDrawn) {
    throw UsageError("--dp: " + std::string(info.name) + " has no bit for dp");
  }
  // A shape is refused for lighting dp, even if it is for a character outside ASCII.
  const DigitMask dp = DigitMask{1} << DpIndex(display.kind);
  for (std::size_t i = 0; i < display.shapes.size(); ++i) {
    if ((display.shapes[i].shape & dp) != 0) {
      // The index is shared: display.shapes must keep the order of the option's texts, so that the
      // message quotes what was typed.
      throw UsageError("--shape " + Quoted(options.display.shapes[i]) + ": " +
                       std::string(info.name) + " has no bit for dp");
    }
  }
}

}  // namespace

// Resolves and checks the options, picks the glyphs and then writes one of three ways: a kernel
// map, a stream of codes, or a whole C or Python text. Errors of the options and the characters
// are thrown before anything is appended to `out`.
void RunTable(const TableOptions& options, Output& out) {
  // The kind comes first, because the display and the check of the format depend on it.
  const DigitKind kind = ResolveKind(options.kind, {&options.display.wiring});
  const Display display = Resolve(options.display, kind, NamesOf(options.kind));
  const Format format = ParseFormat(options.format, Command::Table);
  CheckFormatKind(format, kind);
  Heading heading;
  heading.name = CheckArrayOptions(format, options.name, kTableArrayName, options.progmem);
  if (options.all && options.characters) {
    throw UsageError("--all: give either --all or CHARS, not both");
  }
  if (options.characters && options.characters->empty()) {
    throw UsageError("CHARS is empty");
  }

  const DigitFont font = display.MakeFont();
  const FormatInfo& info = InfoOf(format);
  std::string buffer;
  if (info.writing == Writing::KernelMap) {
    CheckKernelMap(options, display, format);
    // The map is made from the font and the mounting alone, without the coder, which is why
    // CheckKernelMap() refuses the options it would ignore.
    info.writer->map(buffer, font, display.mounting);
    out.Append(buffer);
    out.LineDone();
    return;
  }
  std::vector<DigitGlyph> glyphs;
  // What the heading says of the characters; it stays "0-F" also when CHARS is given as exactly
  // the default characters.
  heading.characters = "0-F";
  if (options.all) {
    glyphs.assign(font.Glyphs().begin(), font.Glyphs().end());
    heading.characters = "all";
  } else {
    // A view into `options`, which outlives it; no copy is made.
    const std::string_view characters =
        options.characters ? std::string_view(*options.characters) : kHexCharacters;
    if (options.characters && *options.characters != kHexCharacters) {
      heading.characters = *options.characters;
    }
    glyphs = ReadCharacters(characters, font, "CHARS");
  }
  const DisplayCoder coder = display.Coder();
  const CodeForm form{display.Width(), BigEndian(options.kind)};
  if (info.writing == Writing::Stream) {
    // The writer stores through a bare pointer with no check of its own, so the room for the
    // longest form of each code, and one byte more for the line end, is taken first.
    char8_t* const start = out.Reserve(glyphs.size() * info.writer->maxBytes(form) + 1);
    char8_t* end = start;
    for (const DigitGlyph& glyph : glyphs) {
      // `end == start` holds for the first code alone, which is how the writer knows to put no
      // separator before it.
      end = info.writer->code(end, coder(glyph.shape), form, end == start);
    }
    out.Commit(info.writer->lineEnd(end));
  } else {
    std::vector<LabelledCode> codes;
    codes.reserve(glyphs.size());
    for (const DigitGlyph& glyph : glyphs) {
      // The label is the character's, and the code has the wiring, mounting and polarity applied
      // already.
      codes.push_back({coder(glyph.shape), CharacterLabel(glyph.character)});
    }
    heading.comment = Description(display);
    heading.progmem = options.progmem;
    heading.width = display.Width();
    heading.polarity = display.polarity;
    heading.wiring = display.wiring.Name(display.names);
    AppendWholeText(buffer, format, heading, codes);
    out.Append(buffer);
  }
  // Without this mark the text would count as an unfinished line, which DropPartial() throws away.
  out.LineDone();
}

Runner SetUpTable(OptionSet& options) {
  // The options are bound to fields of this object, and the command line is read after this
  // function has returned. The returned runner shares ownership, so the fields live as long as it
  // does.
  auto table = std::make_shared<TableOptions>();
  AddDisplayOptions(options, table->display);
  AddMountingOptions(options, table->display, false);
  // TableOptions starts `format` as "c", which AddFormat reads as the default, so it must not be
  // changed before this call.
  AddFormat(options, table->format, Command::Table);
  AddName(options, table->name);
  options.Flag("--all", table->all, "Every character that has a shape, in font order");
  AddProgmem(options, table->progmem);
  options.Operand("CHARS", table->characters, "The characters, in order");
  AddKindOptions(options, table->kind, true);
  return [table](Output& out) { RunTable(*table, out); };
}

}  // namespace segcode::cli
