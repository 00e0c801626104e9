// Checking the shared options, the same words for every kind of digit.
#include "display_options.h"

#include <utility>

#include "failure.h"
#include "text/plain_text.h"
#include "text/text_messages.h"

namespace segcode::cli {
namespace {

std::string KindNumber(DigitKind kind) { return std::to_string(static_cast<int>(kind)); }

}  // namespace

DigitKind ResolveKind(const KindOptions& options,
                      std::initializer_list<const std::optional<std::string>*> wirings) {
  std::optional<DigitKind> kind;
  if (options.segments) {
    kind = DigitKindNamed(*options.segments);
    if (!kind) {
      throw UsageError("--segments " + Quoted(*options.segments) +
                       ": not a kind of digit (7, 14, 16)");
    }
  } else {
    for (const std::optional<std::string>* wiring : wirings) {
      if (wiring == nullptr || !*wiring) {
        continue;
      }
      // Seven segments are the default; a wiring that is another kind's says which.
      if (const auto implied = PresetKind(**wiring)) {
        kind = *implied == DigitKind::Seven ? kind : implied;
      } else if ((*wiring)->find(',') != std::string::npos && !ParseWiring(**wiring).ok()) {
        // A list of names that is no seven-segment wiring: the kind whose names it uses.
        const SegmentNames names = NamesOf(options);
        if (ParseDigitWiring(DigitKind::Sixteen, **wiring, names).ok()) {
          kind = DigitKind::Sixteen;
        } else if (ParseDigitWiring(DigitKind::Fourteen, **wiring, names).ok()) {
          kind = DigitKind::Fourteen;
        }
      }
    }
  }
  if (kind.value_or(DigitKind::Seven) == DigitKind::Seven) {
    if (options.names) {
      throw UsageError("--names " + Quoted(*options.names) +
                       ": seven segments have one naming; give --segments 14 or 16");
    }
    if (options.byteOrder) {
      throw UsageError("--byte-order " + Quoted(*options.byteOrder) +
                       ": seven-segment codes are one byte; give --segments 14 or 16");
    }
    return DigitKind::Seven;
  }
  return *kind;
}

SegmentNames NamesOf(const KindOptions& options) {
  if (!options.names) {
    return SegmentNames::Kernel;
  }
  if (const auto names = SegmentNamesNamed(*options.names)) {
    return *names;
  }
  throw UsageError("--names " + Quoted(*options.names) + ": not a naming (kernel, adafruit)");
}

bool BigEndian(const KindOptions& options) {
  if (!options.byteOrder || *options.byteOrder == kByteOrderValues[0]) {
    return false;
  }
  if (*options.byteOrder == kByteOrderValues[1]) {
    return true;
  }
  throw UsageError("--byte-order " + Quoted(*options.byteOrder) +
                   ": not a byte order (little, big)");
}

DigitWiring ResolveWiring(DigitKind kind, const std::string& text, std::string_view option,
                          SegmentNames names) {
  const Expected<DigitWiring> wiring = ParseDigitWiring(kind, text, names);
  if (!wiring) {
    throw UsageError(std::string(option) + " " + Quoted(text) + ": " + wiring.error());
  }
  return *wiring;
}

Typeface ResolveFont(const std::string& text, DigitKind kind) {
  const Expected<Typeface> typeface = ParseTypeface(text, kind);
  if (!typeface) {
    throw UsageError("--font: " + typeface.error());
  }
  return *typeface;
}

Display Resolve(const DisplayOptions& options, DigitKind kind, SegmentNames names,
                const std::optional<DigitWiring>& byDefault) {
  if (kind != DigitKind::Seven && (options.noTails || options.hookedSeven)) {
    throw UsageError(std::string(options.noTails ? "--no-tails" : "--hooked-seven") +
                     ": a drawing of seven segments, not of " + KindNumber(kind));
  }
  const Typeface typeface = ResolveFont(options.font, kind);
  std::vector<DigitGlyph> shapes;
  for (const std::string& text : options.shapes) {
    const Expected<DigitGlyph> shape = ParseDigitShape(kind, text, names);
    if (!shape) {
      throw UsageError("--shape: " + shape.error());
    }
    shapes.push_back(*shape);
  }
  PointMode point = PointMode::AsDrawn;
  if (options.dp == "on") {
    point = PointMode::On;
  } else if (options.dp == "off") {
    point = PointMode::Off;
  } else if (!options.dp.empty()) {
    throw UsageError("--dp " + Quoted(options.dp) + ": dp is held 'off' or 'on'");
  }
  const DigitWiring wiring = options.wiring
                                 ? ResolveWiring(kind, *options.wiring, "--wiring", names)
                                 : byDefault.value_or(DefaultDigitWiring(kind));
  Display display{kind,
                  names,
                  wiring,
                  options.anode ? Polarity::CommonAnode : Polarity::CommonCathode,
                  ShapeVariants{options.noTails, options.hookedSeven},
                  Mounting{options.rotate, options.mirror, options.reverse},
                  typeface,
                  std::move(shapes),
                  point};
  RejectDpWithout(display, options.shapes);
  return display;
}

DigitFont Display::MakeFont() const {
  const std::optional<DigitFont> font = DigitFont::Make(kind, typeface, variants, shapes);
  if (!font) {
    throw std::logic_error("a font checked for its kind that does not draw it");
  }
  return *font;
}

void RejectDpWithout(const Display& display, const std::vector<std::string>& shapes) {
  if (display.wiring.HasDp()) {
    return;
  }
  const std::string none = NoDpOn(display.wiring.Name(display.names));
  if (display.point == PointMode::On) {
    throw UsageError("--dp on: dp is held lit" + none);
  }
  const DigitMask dp = DigitMask{1} << DpIndex(display.kind);
  for (std::size_t i = 0; i < display.shapes.size(); ++i) {
    if ((display.shapes[i].shape & dp) != 0) {
      throw UsageError("--shape " + Quoted(shapes[i]) + ": lights dp" + none);
    }
  }
}

std::string WiringText(const DigitWiring& wiring, Polarity polarity, SegmentNames names,
                       bool preset) {
  std::string text = "Wiring, bit " + std::to_string(wiring.width() - 1) + " to bit 0:";
  for (std::size_t bit = wiring.width(); bit-- > 0;) {
    const auto segment = wiring.SegmentAtBit(bit);
    text += ' ';
    text += segment ? SegmentName(wiring.kind(), *segment, names) : "-";
  }
  if (const auto name = wiring.PresetName(); name && preset) {
    text += " (" + std::string(*name) + ")";
  }
  return text + (polarity == Polarity::CommonCathode ? ". Common cathode." : ". Common anode.");
}

std::string DrawingText(const Display& display) {
  std::string text;
  if (display.typeface != Typeface::Segcode) {
    text += " Font " + std::string(TypefaceNameOf(display.typeface)) + ".";
  }
  for (std::size_t i = 0; i < display.shapes.size(); ++i) {
    text += (i == 0 ? " Drawn otherwise: " : " ") + DigitShapeText(display.kind, display.shapes[i]);
    text += i + 1 == display.shapes.size() ? "." : "";
  }
  if (display.point == PointMode::On) {
    text += " dp lit in every code.";
  } else if (display.point == PointMode::Off) {
    text += " dp dark in every code.";
  }
  return text;
}

std::string Description(const Display& display) {
  std::string text = WiringText(display.wiring, display.polarity, display.names);
  if (display.variants.noTails) {
    text += " 6 and 9 without tails.";
  }
  if (display.variants.hookedSeven) {
    text += " 7 with segment f.";
  }
  return text + DrawingText(display);
}

}  // namespace segcode::cli
