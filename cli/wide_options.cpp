// Reading the options of wide digits.
#include "wide_options.h"

#include "choice.h"
#include "digit/wide_wiring.h"
#include "digit/wiring.h"
#include "display_options.h"
#include "failure.h"
#include "font/font.h"
#include "option_set.h"
#include "text/plain_text.h"

namespace segcode::cli {

void AddWideOptions(OptionSet& options, WideOptions& wide, bool byteOrder, bool font) {
  options.Value("--segments", wide.segments,
                "Segments of a digit: 7 (default), 14 or 16; a wide wiring implies it", "SEGMENTS",
                {std::begin(kSegmentsValues), std::end(kSegmentsValues)});
  options.Value(
      "--names", wide.names,
      "Names of 14 and 16 segments: kernel (default; h i j k l m) or adafruit (H J K L M N)",
      "NAMING", {std::begin(kNamesValues), std::end(kNamesValues)});
  if (font) {
    options.Value("--font", wide.font,
                  "Font of 14 and 16 segments: segcode (default) or, for 14, linux (the kernel's)",
                  kFontValue, Words(Typefaces()));
  }
  if (byteOrder) {
    options.Value(
        "--byte-order", wide.byteOrder,
        "Byte order of wide raw codes: little (default, as the HT16K33 takes them) or big", "ORDER",
        {std::begin(kByteOrderValues), std::end(kByteOrderValues)});
  }
}

SegmentNames NamesOf(const WideOptions& wide) {
  if (!wide.names) {
    return SegmentNames::Kernel;
  }
  if (const auto names = SegmentNamesNamed(*wide.names)) {
    return *names;
  }
  throw UsageError("--names " + Quoted(*wide.names) + ": not a naming (kernel, adafruit)");
}

bool BigEndian(const WideOptions& wide) {
  if (!wide.byteOrder || *wide.byteOrder == "little") {
    return false;
  }
  if (*wide.byteOrder == "big") {
    return true;
  }
  throw UsageError("--byte-order " + Quoted(*wide.byteOrder) + ": not a byte order (little, big)");
}

DigitKind ResolveKind(const WideOptions& wide, std::initializer_list<const std::string*> wirings) {
  std::optional<DigitKind> kind;
  if (wide.segments) {
    kind = DigitKindNamed(*wide.segments);
    if (!kind) {
      throw UsageError("--segments " + Quoted(*wide.segments) +
                       ": not a kind of digit (7, 14, 16)");
    }
  } else {
    for (const std::string* wiring : wirings) {
      if (wiring == nullptr) {
        continue;
      }
      if (const auto implied = WidePresetKind(*wiring)) {
        kind = implied;
      } else if (wiring->find(',') != std::string::npos && !ParseWiring(*wiring).ok()) {
        // A list of names that is no seven-segment wiring: the kind whose names it uses.
        const SegmentNames names = NamesOf(wide);
        if (ParseWideWiring(DigitKind::Sixteen, *wiring, names).ok()) {
          kind = DigitKind::Sixteen;
        } else if (ParseWideWiring(DigitKind::Fourteen, *wiring, names).ok()) {
          kind = DigitKind::Fourteen;
        }
      }
    }
  }
  if (kind.value_or(DigitKind::Seven) == DigitKind::Seven) {
    if (wide.names) {
      throw UsageError("--names " + Quoted(*wide.names) +
                       ": seven segments have one naming; give --segments 14 or 16");
    }
    if (wide.byteOrder) {
      throw UsageError("--byte-order " + Quoted(*wide.byteOrder) +
                       ": seven-segment codes are one byte; give --segments 14 or 16");
    }
    if (wide.map) {
      throw UsageError("--map: a map_seg14 file is for --segments 14");
    }
    if (wide.font) {
      throw UsageError("--font " + Quoted(*wide.font) +
                       ": a font of 14 or 16 segments; give --segments");
    }
    return DigitKind::Seven;
  }
  return *kind;
}

}  // namespace segcode::cli
