// Adding the shared options to a command, and checking them, the same for every kind of digit.
#include "display_options.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "choice.h"
#include "digit/digit_wiring.h"
#include "failure.h"
#include "option_set.h"
#include "text/plain_text.h"
#include "text/text_messages.h"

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
  // The board's own wiring comes first, marked with DefaultWord(), so the presets after it must
  // not have their first entry marked as the default too.
  help += onBoard ? "the board's wiring (" + DefaultWord() + "), " +
                        HelpList(WiringPresets(), {.firstIsDefault = false, .beforeLast = ", "})
                  : HelpList(WiringPresets(), {.beforeLast = ", "});
  help += ", or eight names such as dp,a,b,c,d,e,f,g";
  // Chooses the lead-in: the first kind listed gets "; for NAME segments " and later ones only ",
  // for NAME ", so the word "segments" is said once.
  bool first = true;
  for (const DigitKindName& kind : DigitKinds()) {
    std::vector<DigitWiringPreset> presets;
    for (const DigitWiringPreset& preset : DigitWiringPresets()) {
      if (preset.kind == kind.kind) {
        presets.push_back(preset);
      }
    }
    // A kind without presets is skipped before `first` is cleared, so the full lead-in still falls
    // to the first kind that has something to list.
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

// The enumerator's own value is printed in front of the word "segments" in messages, so each value
// has to be that kind's segment count.
std::string KindNumber(DigitKind kind) { return std::to_string(static_cast<int>(kind)); }

// Every font with what it is and the kinds of digit it draws, as --font's help lists them.
struct FontRow {
  std::string_view name;
  // Owned, unlike the name, because FontRows joins it from two parts and no longer-lived string
  // holds the result.
  std::string help;
};

std::vector<FontRow> FontRows() {
  std::vector<FontRow> rows;
  for (const TypefaceName& typeface : AllTypefaces()) {
    // A font of every kind says nothing of kinds.
    std::vector<DigitKindName> kinds;
    for (const DigitKindName& kind : DigitKinds()) {
      if (Draws(typeface.typeface, kind.kind)) {
        kinds.push_back(kind);
      }
    }
    // `kinds` is picked out of DigitKinds(), so equal sizes mean that none was left out. A font
    // that draws only kinds A and B gets "; A and B segments" after its help.
    const std::string of = kinds.size() == DigitKinds().size()
                               ? ""
                               : "; " + WordList(kinds, ", ", " and ") + " segments";
    rows.push_back({typeface.name, std::string(typeface.help) + of});
  }
  return rows;
}

}  // namespace

std::string FontList() { return HelpList(FontRows()); }

void AddDisplayOptions(OptionSet& options, DisplayOptions& display) {
  // The fields are bound here but read only when the command runs, so `display` has to outlive
  // this call. SetUpEncode keeps it in a shared_ptr that its runner captures.
  options.Value("-w,--wiring", display.wiring, WiringHelp(false), kWiringValue, WiringWords());
  options.Flag("--anode", display.anode, "Common anode: a lit segment is a 0 bit");
  options.Flag("--no-tails", display.noTails, "Draw 6 and 9 without their tails");
  options.Flag("--hooked-seven", display.hookedSeven, "Draw 7 with segment f");
  options.Value("--font", display.font, "The font: " + FontList(), kFontValue, Words(Typefaces()));
  options.Repeated(
      "--shape", display.shapes,
      "Draw character C with these segments, such as 'I=b c' or B=abcdefgdp; repeatable",
      "C=SEGMENTS");
  // Neither choice is marked as the default, since leaving the option out is a third state: the
  // string stays empty and ResolvePoint turns it into AsDrawn.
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
  // Without the option `reverse` keeps its initial false, which Resolve then passes on in the
  // Mounting like a given value.
  if (digitOrder) {
    options.Flag("--reverse", display.reverse,
                 "Digits in reverse order: the first register is the rightmost digit");
  }
}

// Replaces the help that AddDisplayOptions gave the option, so it is called after that function.
void SayBoardWiring(OptionSet& options) { options.Redescribe("--wiring", WiringHelp(true)); }

std::vector<std::string> WiringWords() {
  std::vector<std::string> words = Words(WiringPresets());
  for (const std::string& word : Words(DigitWiringPresets())) {
    words.push_back(word);
  }
  return words;
}

DigitWiring ResolveWiring(DigitKind kind, const std::string& text, std::string_view option,
                          SegmentNames names) {
  const Expected<DigitWiring> wiring = ParseDigitWiring(kind, text, names);
  if (!wiring) {
    throw UsageError(std::string(option) + " " + Quoted(text) + ": " + wiring.error());
  }
  return *wiring;
}

PointMode ResolvePoint(const std::string& dp) {
  // Tested before the lookup because kPointHolds has no entry for an empty word, which would
  // otherwise be refused below.
  if (dp.empty()) {
    return PointMode::AsDrawn;
  }
  if (const auto point = ChoiceNamed(kPointHolds, dp)) {
    return *point;
  }
  std::string holds;
  // The message is built from the same table as the lookup, so the words it offers are the ones
  // accepted: off and on, quoted and joined by " or ".
  for (const Choice<PointMode>& hold : kPointHolds) {
    holds += (holds.empty() ? "" : " or ") + Quoted(hold.name);
  }
  throw UsageError("--dp " + Quoted(dp) + ": dp is held " + holds);
}

Typeface ResolveFont(const std::string& text, DigitKind kind) {
  const Expected<Typeface> typeface = ParseTypeface(text, kind);
  if (typeface) {
    return *typeface;
  }
  // RefuseWord does not return, so the throw below is reached for seven segments alone, with the
  // parser's own error text.
  if (kind != DigitKind::Seven) {
    // A wider kind's font is refused as its other choices are, the kind named.
    std::string names;
    for (const TypefaceName& name : Typefaces(kind)) {
      names += (names.empty() ? "" : ", ") + std::string(name.name);
    }
    RefuseWord("--font", text, "a font of " + KindNumber(kind) + " segments", names);
  }
  throw UsageError("--font: " + typeface.error());
}

Display Resolve(const DisplayOptions& options, DigitKind kind, SegmentNames names,
                const std::optional<DigitWiring>& byDefault) {
  // These two variants alter seven-segment drawings only, so a wider kind refuses them. If both
  // are given, the message names --no-tails.
  if (kind != DigitKind::Seven && (options.noTails || options.hookedSeven)) {
    throw UsageError(std::string(options.noTails ? "--no-tails" : "--hooked-seven") +
                     ": a drawing of seven segments, not of " + KindNumber(kind));
  }
  const Typeface typeface = ResolveFont(options.font, kind);
  std::vector<DigitGlyph> shapes;
  // Shapes are kept in the order given, one for each text, and the first bad one throws.
  // RejectDpWithout relies on equal indexes to quote the text behind a shape.
  for (const std::string& text : options.shapes) {
    const Expected<DigitGlyph> shape = ParseDigitShape(kind, text, names);
    if (!shape) {
      throw UsageError("--shape: " + shape.error());
    }
    shapes.push_back(*shape);
  }
  const PointMode point = ResolvePoint(options.dp);
  // A given --wiring wins over `byDefault`, which wins over the kind's default. The text is parsed
  // only when the option was given.
  const DigitWiring wiring = options.wiring
                                 ? ResolveWiring(kind, *options.wiring, "--wiring", names)
                                 : byDefault.value_or(DefaultDigitWiring(kind));
  // Aggregate initialization goes by position, so these values must follow the order of the fields
  // in Display. `shapes` is moved from here and must not be read afterwards.
  Display display{kind,
                  names,
                  wiring,
                  options.anode ? Polarity::CommonAnode : Polarity::CommonCathode,
                  ShapeVariants{options.noTails, options.hookedSeven},
                  Mounting{options.rotate, options.mirror, options.reverse},
                  typeface,
                  std::move(shapes),
                  point};
  // This needs the wiring, the point and the shapes together, so it runs on the finished display,
  // with the original texts for its message.
  RejectDpWithout(display, options.shapes);
  return display;
}

DigitFont Display::MakeFont() const {
  const std::optional<DigitFont> font = DigitFont::Make(kind, typeface, variants, shapes);
  // ResolveFont has already matched the typeface to the kind, so an empty result is a mistake in
  // the program and not in the user's options.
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
  // Only On asks for a lit dp; Off and AsDrawn pass this test.
  if (display.point == PointMode::On) {
    throw UsageError("--dp on: dp is held lit" + none);
  }
  // The bit of dp within a set of lit segments, not its place in the wiring. With an index of 7
  // the mask is 0x80, so a shape of 0x86 is refused and one of 0x06 passes.
  const DigitMask dp = DigitMask{1} << DpIndex(display.kind);
  for (std::size_t i = 0; i < display.shapes.size(); ++i) {
    if ((display.shapes[i].shape & dp) != 0) {
      throw UsageError("--shape " + Quoted(shapes[i]) + ": lights dp" + none);
    }
  }
}

std::string WiringText(const DigitWiring& wiring, Polarity polarity, SegmentNames names,
                       WiringPlace place) {
  const bool board = place == WiringPlace::Board;
  const char between = board && wiring.kind() != DigitKind::Seven ? ',' : ' ';
  std::string text = "Wiring, bit " + std::to_string(wiring.width() - 1) + " to bit 0: ";
  // The test reads `bit` before lowering it, so a width of 8 visits 7 down to 0 and stops. The
  // index is unsigned, so a test for `bit >= 0` would never end.
  for (std::size_t bit = wiring.width(); bit-- > 0;) {
    const auto segment = wiring.SegmentAtBit(bit);
    // An unused bit is written as "-", the same sign --wiring takes for it.
    text += segment ? SegmentName(wiring.kind(), *segment, names) : "-";
    text += bit == 0 ? "" : std::string(1, between);
  }
  if (const auto name = wiring.PresetName(); name && !board) {
    text += " (" + std::string(*name) + ")";
  }
  return text + (polarity == Polarity::CommonCathode ? ". Common cathode." : ". Common anode.");
}

std::string DrawingText(const Display& display) {
  // Each sentence added starts with a space, so the result can be joined straight onto WiringText,
  // and an empty one leaves no trailing blank.
  std::string text;
  if (display.typeface != Typeface::Segcode) {
    text += " Font " + std::string(TypefaceNameOf(display.typeface)) + ".";
  }
  for (std::size_t i = 0; i < display.shapes.size(); ++i) {
    // The first shape brings the heading and the last the full stop, so two shapes read " Drawn
    // otherwise: X Y." and none adds nothing.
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
  // The variants are told here and not in DrawingText, so a caller that uses DrawingText alone has
  // to mention them itself.
  if (display.variants.noTails) {
    text += " 6 and 9 without tails.";
  }
  if (display.variants.hookedSeven) {
    text += " 7 with segment f.";
  }
  return text + DrawingText(display);
}

}  // namespace segcode::cli
