// The options every command that draws digits shares: the kind of digit and the naming of its
// segments, the wiring, the polarity, the font and how it is drawn, as given on the command line
// and as checked values, the same for every kind of digit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "digit/digit_kind.h"
#include "digit/digit_wiring.h"
#include "digit/display_coder.h"
#include "digit/display_reader.h"
#include "digit/mounting.h"
#include "font/digit_font.h"
#include "font/font.h"

namespace segcode::cli {

/// How the help names the value of an option that takes a wiring, and of --font.
inline constexpr char kWiringValue[] = "WIRING";
inline constexpr char kFontValue[] = "FONT";

/// The shared options as the command line gives them.
struct DisplayOptions {
  /// None: the kind's own default, or a board's wiring.
  std::optional<std::string> wiring;
  bool anode = false;
  bool noTails = false;
  bool hookedSeven = false;
  bool rotate = false;
  bool mirror = false;
  bool reverse = false;
  std::string font{kOwnFontName};
  /// Each "C=SEGMENTS".
  std::vector<std::string> shapes;
  /// "off", "on", or empty for dp as drawn.
  std::string dp;
};

/// The shared options checked, for a digit of any kind.
struct Display {
  DigitKind kind;
  SegmentNames names;
  DigitWiring wiring;
  Polarity polarity;
  ShapeVariants variants;
  Mounting mounting;
  Typeface typeface;
  std::vector<DigitGlyph> shapes;
  PointMode point;

  /// The font of the typeface with the variants and the shapes drawn on top.
  [[nodiscard]] DigitFont MakeFont() const;
  /// The codes of the display: the mounting, dp as --dp holds it, the wiring and the polarity.
  [[nodiscard]] DisplayCoder Coder() const {
    return DisplayCoder(wiring, mounting, polarity, point);
  }
  /// What the reader sees of the display's codes.
  [[nodiscard]] DisplayReader Reader() const { return DisplayReader(wiring, mounting, polarity); }
  /// How codes of the wiring are written as numbers.
  [[nodiscard]] std::size_t Width() const { return wiring.width(); }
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
/// Every font with what it is and the kinds of digit it draws, the default first and marked, as
/// --font's help lists them.
std::string FontList();
/// Every wiring preset's name, of every kind: what the completions offer for a wiring.
std::vector<std::string> WiringWords();

/// Checks the options for digits of `kind`; without --wiring the wiring is `byDefault`, or the
/// kind's own. Throws UsageError naming the option that is wrong.
Display Resolve(const DisplayOptions& options, DigitKind kind,
                SegmentNames names = SegmentNames::Kernel,
                const std::optional<DigitWiring>& byDefault = std::nullopt);

/// Reads --dp: as drawn when not given, or held off or on. Throws UsageError.
PointMode ResolvePoint(const std::string& dp);

/// Reads the wiring `text` of `kind` given with `option`; throws UsageError naming the option.
DigitWiring ResolveWiring(DigitKind kind, const std::string& text, std::string_view option,
                          SegmentNames names = SegmentNames::Kernel);

/// Reads --font for `kind`; throws UsageError.
Typeface ResolveFont(const std::string& text, DigitKind kind);

/// Where a wiring is described: a table's comment, or a board's.
enum class WiringPlace : std::uint8_t { Table, Board };

/// "Wiring, bit 7 to bit 0: dp g f e d c b a (dp-a). Common cathode.": what the comment of a table
/// says of the wiring and the polarity. A board's leaves out the preset's name and gives a wider
/// wiring as --wiring takes it, "-,dp,m,...,a", so that it pastes back.
std::string WiringText(const DigitWiring& wiring, Polarity polarity, SegmentNames names,
                       WiringPlace place = WiringPlace::Table);

/// What a table's comment says of the typeface, the shapes and dp: " Font linux. Drawn otherwise:
/// I=b,c. dp lit in every code.", or nothing for the default font as drawn.
std::string DrawingText(const Display& display);

/// The comment of a table: the wiring, the polarity, the variants and the drawing.
std::string Description(const Display& display);

/// Refuses a dp that --dp on or a --shape asks of a wiring with no bit for it, which would be left
/// out of every code without a word; `shapes` are the texts of --shape. Throws UsageError.
void RejectDpWithout(const Display& display, const std::vector<std::string>& shapes);

}  // namespace segcode::cli
