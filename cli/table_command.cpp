// The table of a set of characters in any format.
#include "table_command.h"
#include "quoting.h"

#include <array>
#include <cstdio>
#include <vector>

#include "failure.h"
#include "formats.h"
#include "kernel_map.h"
#include "utf8_decoder.h"

namespace segcode::cli {
namespace {

// The characters of CHARS, each of which must have a shape.
std::vector<Glyph> Lookup(std::string_view characters, const Font& font) {
  std::vector<Glyph> glyphs;
  Utf8Decoder utf8;
  std::size_t start = 0;
  for (std::size_t offset = 0; offset < characters.size(); ++offset) {
    const auto byte = static_cast<unsigned char>(characters[offset]);
    if (!utf8.InSequence()) {
      start = offset;
    }
    const Utf8Decoder::Step step = utf8.Push(byte);
    if (step == Utf8Decoder::Step::More) {
      continue;
    }
    if (step == Utf8Decoder::Step::Bad) {
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "0x%02X",
                    static_cast<unsigned char>(characters[start]));
      throw DataError("byte " + std::string(hex.data()) + " (byte offset " + std::to_string(start) +
                      " of CHARS) is not UTF-8");
    }
    const char32_t character = utf8.character();
    const auto shape = font.Shape(character);
    if (!shape) {
      throw DataError(Quoted(character) + " (character " + std::to_string(glyphs.size() + 1) +
                      " of CHARS) has no shape");
    }
    glyphs.push_back({character, *shape});
  }
  if (utf8.InSequence()) {
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "0x%02X", static_cast<unsigned char>(characters[start]));
    throw DataError("byte " + std::string(hex.data()) + " (byte offset " + std::to_string(start) +
                    " of CHARS) is not UTF-8");
  }
  return glyphs;
}

}  // namespace

void RunTable(const TableOptions& options, Output& out) {
  const Display display = Resolve(options.display);
  const Format format = ParseFormat(options.format, true);
  if (options.progmem && format != Format::C) {
    throw UsageError("--progmem: only the c format has PROGMEM");
  }
  if (!IsIdentifier(options.name)) {
    throw UsageError("--name " + QuotedText(options.name) + ": not a C or Python name");
  }
  if (options.all && options.characters) {
    throw UsageError("--all: give either --all or CHARS, not both");
  }
  if (options.characters && options.characters->empty()) {
    throw UsageError("CHARS is empty");
  }

  const Font font(display.variants);
  if (format == Format::MapSeg7) {
    // The kernel's map is every ASCII character in its own bit order; nothing else can change it.
    if (display.wiring != DefaultWiring()) {
      throw UsageError("--wiring " + QuotedText(options.display.wiring) +
                       ": map_seg7 has its own bit order (bit 0 = a ... bit 6 = g, bit 7 = 0)");
    }
    if (display.polarity == Polarity::CommonAnode) {
      throw UsageError("--anode: map_seg7 has its own polarity (a lit segment is a 1 bit)");
    }
    if (options.all || options.characters) {
      throw UsageError(std::string(options.all ? "--all" : "CHARS") +
                       ": map_seg7 always holds every ASCII character");
    }
    const auto map = KernelSegmentMap(font, display.mounting);
    out.Append(std::string_view(reinterpret_cast<const char*>(map.data()), map.size()));
    out.LineDone();
    return;
  }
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
    glyphs = Lookup(characters, font);
  }

  std::string buffer;
  if (IsWholeText(format)) {
    std::vector<LabelledCode> codes;
    codes.reserve(glyphs.size());
    for (const Glyph& glyph : glyphs) {
      codes.push_back({WithPolarity(display.wiring.Encode(Mounted(glyph.shape, display.mounting)),
                                    display.polarity),
                       CharacterLabel(glyph.character)});
    }
    AppendWholeText(buffer, format,
                    Heading{display.wiring, display.polarity, display.variants, options.name,
                            options.progmem, heading},
                    codes);
  } else {
    WithStreamFormat(format, [&]<Format F>() {
      char8_t* const start = out.Reserve(glyphs.size() * kMaxCodeBytes + 1);
      char8_t* end = start;
      for (const Glyph& glyph : glyphs) {
        end =
            WriteCode<F>(end,
                         WithPolarity(display.wiring.Encode(Mounted(glyph.shape, display.mounting)),
                                      display.polarity),
                         end == start);
      }
      out.Commit(WriteLineEnd<F>(end));
    });
  }
  out.Append(buffer);
  out.LineDone();
}

}  // namespace segcode::cli
