// Checking the shared options.
#include "display_options.h"

#include <utility>

#include "choice.h"
#include "digit/wide_wiring.h"
#include "failure.h"
#include "option_set.h"
#include "text/plain_text.h"

namespace segcode::cli {

void AddDisplayOptions(OptionSet& options, DisplayOptions& display) {
  options.Value("-w,--wiring", display.wiring,
                "Segments from the highest bit down: dp-a (default), a-dp, max7219, or eight names "
                "such as dp,a,b,c,d,e,f,g; for 14 segments ht16k33 (default) or linux, for 16 m-a1 "
                "(default) or dp-a1, or names with - for an unused bit",
                kWiringValue, WiringWords());
  options.Flag("--anode", display.anode, "Common anode: a lit segment is a 0 bit");
  options.Flag("--no-tails", display.noTails, "Draw 6 and 9 without their tails");
  options.Flag("--hooked-seven", display.hookedSeven, "Draw 7 with segment f");
  std::string fonts;
  for (const TypefaceName& typeface : Typefaces()) {
    fonts += (fonts.empty() ? DefaultMarked(typeface.name)
                            : (&typeface == &Typefaces().back() ? " or " : ", ") +
                                  std::string(typeface.name)) +
             " (" + std::string(typeface.description) + ")";
  }
  options.Value("--font", display.font, "The font: " + fonts, kFontValue, Words(Typefaces()));
  options.Repeated(
      "--shape", display.shapes,
      "Draw character C with these segments, such as 'I=b c' or B=abcdefgdp; repeatable",
      "C=SEGMENTS");
  options.Value("--dp", display.dp, "Hold dp off or on in every code", "off|on", {"off", "on"});
}

void AddMountingOptions(OptionSet& options, DisplayOptions& display, bool digitOrder) {
  options.Flag("--rotate", display.rotate,
               digitOrder ? "Display mounted upside down: a<->d, b<->e, c<->f, digits reversed"
                          : "Display mounted upside down: a<->d, b<->e, c<->f");
  options.Flag("--mirror", display.mirror,
               digitOrder ? "Display seen in a mirror: b<->f, c<->e, digits reversed"
                          : "Display seen in a mirror: b<->f, c<->e");
  if (digitOrder) {
    options.Flag("--reverse", display.reverse,
                 "Digits in reverse order: the first register is the rightmost digit");
  }
}

void SayBoardWiring(OptionSet& options) {
  options.Redescribe(
      "--wiring",
      "Segments from bit 7 to bit 0: the board's wiring (default), dp-a, a-dp, max7219, or eight "
      "names such as dp,a,b,c,d,e,f,g");
}

std::vector<std::string> WiringWords() {
  std::vector<std::string> words = Words(WiringPresets());
  for (const std::string& word : Words(WideWiringPresets())) {
    words.push_back(word);
  }
  return words;
}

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
