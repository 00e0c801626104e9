// Adding the shared options to a command, and checking them.
#include "display_options.h"

#include <array>
#include <utility>

#include "choice.h"
#include "digit/wide_wiring.h"
#include "failure.h"
#include "option_set.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// --dp: how dp is held in every code; not given, it is drawn as the shapes and points say.
constexpr std::array<Choice<PointMode>, 2> kPointHolds{{
    {"off", PointMode::Off, ""},
    {"on", PointMode::On, ""},
}};

// The presets of every kind and the lists of names --wiring takes; on a board, whose own wiring
// is the default, no preset is marked as one.
std::string WiringHelp(bool onBoard) {
  std::string help = "Segments from the highest bit down: ";
  help += onBoard ? "the board's wiring (" + DefaultWord() + "), " +
                        HelpList(WiringPresets(), {.firstIsDefault = false, .beforeLast = ", "})
                  : HelpList(WiringPresets(), {.beforeLast = ", "});
  help += ", or eight names such as dp,a,b,c,d,e,f,g";
  bool first = true;
  for (const DigitKindName& kind : DigitKinds()) {
    std::vector<WideWiringPreset> presets;
    for (const WideWiringPreset& preset : WideWiringPresets()) {
      if (preset.kind == kind.kind) {
        presets.push_back(preset);
      }
    }
    if (presets.empty()) {
      continue;
    }
    help += (first ? "; for " + std::string(kind.name) + " segments "
                   : ", for " + std::string(kind.name) + " ") +
            HelpList(presets, {.firstIsDefault = !onBoard});
    first = false;
  }
  return help + ", or names with - for an unused bit";
}

}  // namespace

void AddDisplayOptions(OptionSet& options, DisplayOptions& display) {
  options.Value("-w,--wiring", display.wiring, WiringHelp(false), kWiringValue, WiringWords());
  options.Flag("--anode", display.anode, "Common anode: a lit segment is a 0 bit");
  options.Flag("--no-tails", display.noTails, "Draw 6 and 9 without their tails");
  options.Flag("--hooked-seven", display.hookedSeven, "Draw 7 with segment f");
  options.Value("--font", display.font, "The font: " + HelpList(Typefaces()), kFontValue,
                Words(Typefaces()));
  options.Repeated(
      "--shape", display.shapes,
      "Draw character C with these segments, such as 'I=b c' or B=abcdefgdp; repeatable",
      "C=SEGMENTS");
  options.Value("--dp", display.dp,
                "Hold dp " + HelpList(kPointHolds, {.firstIsDefault = false}) + " in every code",
                WordList(kPointHolds, "|"), Words(kPointHolds));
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

void SayBoardWiring(OptionSet& options) { options.Redescribe("--wiring", WiringHelp(true)); }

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

PointMode ResolvePoint(const std::string& dp) {
  if (dp.empty()) {
    return PointMode::AsDrawn;
  }
  if (const auto point = ChoiceNamed(kPointHolds, dp)) {
    return *point;
  }
  std::string holds;
  for (const Choice<PointMode>& hold : kPointHolds) {
    holds += (holds.empty() ? "" : " or ") + Quoted(hold.name);
  }
  throw UsageError("--dp " + Quoted(dp) + ": dp is held " + holds);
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
  const PointMode point = ResolvePoint(options.dp);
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
