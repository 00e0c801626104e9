// The table of a set of characters in any format.
#include "table_command.h"

#include <memory>
#include <vector>

#include "characters.h"
#include "failure.h"
#include "font/kernel_map.h"
#include "formats.h"
#include "output_options.h"
#include "text/plain_text.h"
#include "wide_commands.h"

namespace segcode::cli {

void RunTable(const TableOptions& options, Output& out) {
  const Display display = Resolve(options.display);
  const Format format = ParseFormat(options.format, Command::Table);
  if (format == Format::MapSeg14) {
    throw UsageError("--format 'map_seg14': the fourteen-segment map needs --segments 14");
  }
  const std::string name =
      CheckArrayOptions(format, options.name, kTableArrayName, options.progmem);
  if (options.all && options.characters) {
    throw UsageError("--all: give either --all or CHARS, not both");
  }
  if (options.characters && options.characters->empty()) {
    throw UsageError("CHARS is empty");
  }

  const Font font = display.MakeFont();
  const auto codeOf = [&display](SegmentMask shape) { return display.Code(shape); };
  WithFormat(format, [&]<Format F>() {
    if constexpr (InfoOf(F).writing == Writing::KernelMap) {
      // The kernel's map is every ASCII character in its own bit order; nothing else can change
      // it.
      if (display.wiring != DefaultWiring()) {
        throw UsageError("--wiring " + Quoted(options.display.wiring) +
                         ": map_seg7 has its own bit order (bit 0 = a ... bit 6 = g, bit 7 = 0)");
      }
      if (display.polarity == Polarity::CommonAnode) {
        throw UsageError("--anode: map_seg7 has its own polarity (a lit segment is a 1 bit)");
      }
      if (options.all || options.characters) {
        throw UsageError(std::string(options.all ? "--all" : "CHARS") +
                         ": map_seg7 always holds every ASCII character");
      }
      if (display.point != PointMode::AsDrawn) {
        throw UsageError("--dp: map_seg7 has no bit for dp");
      }
      for (std::size_t i = 0; i < display.shapes.size(); ++i) {
        if (IsLit(display.shapes[i].shape, Segment::Dp)) {
          throw UsageError("--shape '" + options.display.shapes[i] +
                           "': map_seg7 has no bit for dp");
        }
      }
      const auto map = KernelSegmentMap(font, display.mounting);
      out.Append(std::string_view(reinterpret_cast<const char*>(map.data()), map.size()));
    } else {
      std::vector<Glyph> glyphs;
      std::string heading = "0-F";
      if (options.all) {
        glyphs.assign(font.Glyphs().begin(), font.Glyphs().end());
        heading = "all";
      } else {
        const std::string_view characters =
            options.characters ? std::string_view(*options.characters) : kHexCharacters;
        if (options.characters && *options.characters != kHexCharacters) {
          heading = *options.characters;
        }
        glyphs = ReadCharacters(characters, font, "CHARS");
      }
      if constexpr (InfoOf(F).writing == Writing::Stream) {
        char8_t* const start = out.Reserve(glyphs.size() * kMaxCodeBytes + 1);
        char8_t* end = start;
        for (const Glyph& glyph : glyphs) {
          end = WriteCode<F>(end, codeOf(glyph.shape), end == start);
        }
        out.Commit(WriteLineEnd<F>(end));
      } else {
        static_assert(InfoOf(F).writing == Writing::WholeText);
        std::vector<LabelledCode> codes;
        codes.reserve(glyphs.size());
        for (const Glyph& glyph : glyphs) {
          codes.push_back({codeOf(glyph.shape), CharacterLabel(glyph.character)});
        }
        std::string buffer;
        AppendWholeText(buffer, F,
                        Heading{display.wiring, display.polarity, display.variants, name,
                                options.progmem, heading, DrawingText(display)},
                        codes);
        out.Append(buffer);
      }
    }
  });
  out.LineDone();
}

Runner SetUpTable(OptionSet& options) {
  auto table = std::make_shared<TableOptions>();
  AddDisplayOptions(options, table->display);
  AddMountingOptions(options, table->display, false);
  AddFormat(options, table->format, Command::Table);
  AddName(options, table->name);
  options.Flag("--all", table->all, "Every character that has a shape, in font order");
  AddProgmem(options, table->progmem);
  options.Operand("CHARS", table->characters, "The characters, in order");
  auto wide = std::make_shared<WideOptions>();
  AddWideOptions(options, *wide, true, false);
  return [table, wide](Output& out) {
    const DigitKind kind = ResolveKind(*wide, {&table->display.wiring});
    if (kind == DigitKind::Seven) {
      RunTable(*table, out);
    } else {
      RunWideTable(kind, *table, *wide, out);
    }
  };
}

}  // namespace segcode::cli
