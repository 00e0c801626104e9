// The options every command shares: the wiring, the polarity, the font and how it is drawn, as
// given on the command line and as checked values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculator/segment_code.h"
#include "digit/mounting.h"
#include "digit/wiring.h"
#include "font/font.h"

namespace segcode::cli {

/// How the help names the value of an option that takes a wiring, and of --font.
inline constexpr char kWiringValue[] = "WIRING";
inline constexpr char kFontValue[] = "FONT";

/// The shared options as the command line gives them.
struct DisplayOptions {
  std::string wiring{kOrderDpA};
  bool anode = false;
  bool noTails = false;
  bool hookedSeven = false;
  bool rotate = false;
  bool mirror = false;
  bool reverse = false;
  std::string font{"segcode"};
  /// Each "C=SEGMENTS".
  std::vector<std::string> shapes;
  /// "off", "on", or empty for dp as drawn.
  std::string dp;
};

/// The shared options checked.
struct Display {
  Wiring wiring;
  Polarity polarity;
  ShapeVariants variants;
  Mounting mounting;
  Typeface typeface;
  std::vector<Glyph> shapes;
  PointMode point;

  /// The font of the typeface with the variants and the shapes drawn on top.
  [[nodiscard]] Font MakeFont() const { return Font(variants, typeface, shapes); }
  /// The code that lights `lit` on the mounted display, dp held as --dp says.
  [[nodiscard]] std::uint8_t Code(SegmentMask lit) const {
    return WithPolarity(wiring.Encode(WithPointMode(Mounted(lit, mounting), point)), polarity);
  }
};

class OptionSet;

/// Adds the shared options: --wiring, --anode, the drawings of 6, 9 and 7, --font, --shape and
/// --dp.
void AddDisplayOptions(OptionSet& options, DisplayOptions& display);
/// Adds --rotate and --mirror, and --reverse where the command writes or draws digits in order (a
/// table has no digit order).
void AddMountingOptions(OptionSet& options, DisplayOptions& display, bool digitOrder);
/// On a board --wiring is the board's own unless given: says so in its help.
void SayBoardWiring(OptionSet& options);
/// Every wiring preset's name, of every kind: what the completions offer for a wiring.
std::vector<std::string> WiringWords();

/// Checks the options; throws UsageError naming the option that is wrong.
Display Resolve(const DisplayOptions& options);

/// Reads --dp: as drawn when not given, or held off or on. Throws UsageError.
PointMode ResolvePoint(const std::string& dp);

/// Reads the wiring `text` given with `option`; throws UsageError naming the option.
Wiring ResolveWiring(const std::string& text, std::string_view option);

/// What a table's comment says of the typeface, the shapes and dp: " Font linux. Drawn otherwise:
/// I=b,c. dp lit in every code.", or nothing for the default font as drawn.
std::string DrawingText(const Display& display);

}  // namespace segcode::cli
