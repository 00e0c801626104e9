// Checking the shared options.
#include "display_options.h"

#include <utility>

#include "failure.h"
#include "text/plain_text.h"

namespace segcode::cli {

Wiring ResolveWiring(const std::string& text, std::string_view option) {
  const Expected<Wiring> wiring = ParseWiring(text);
  if (!wiring) {
    throw UsageError(std::string(option) + " " + Quoted(text) + ": " + wiring.error());
  }
  return *wiring;
}

Display Resolve(const DisplayOptions& options) {
  const Expected<Typeface> typeface = ParseTypeface(options.font);
  if (!typeface) {
    throw UsageError("--font: " + typeface.error());
  }
  std::vector<Glyph> shapes;
  for (const std::string& text : options.shapes) {
    const Expected<Glyph> shape = ParseShape(text);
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
    throw UsageError("--dp '" + options.dp + "': dp is held 'off' or 'on'");
  }
  return {ResolveWiring(options.wiring, "--wiring"),
          options.anode ? Polarity::CommonAnode : Polarity::CommonCathode,
          ShapeVariants{options.noTails, options.hookedSeven},
          Mounting{options.rotate, options.mirror, options.reverse},
          *typeface,
          std::move(shapes),
          point};
}

std::string DrawingText(const Display& display) {
  std::string text;
  if (display.typeface != Typeface::Segcode) {
    text += " Font " + std::string(TypefaceNameOf(display.typeface)) + ".";
  }
  for (std::size_t i = 0; i < display.shapes.size(); ++i) {
    text += (i == 0 ? " Drawn otherwise: " : " ") + ShapeText(display.shapes[i]);
    text += i + 1 == display.shapes.size() ? "." : "";
  }
  if (display.point == PointMode::On) {
    text += " dp lit in every code.";
  } else if (display.point == PointMode::Off) {
    text += " dp dark in every code.";
  }
  return text;
}

}  // namespace segcode::cli
