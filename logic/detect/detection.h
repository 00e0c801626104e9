// Finding which wiring, polarity and drawing a table of codes was written for: the question a
// table copied from someone else's firmware leaves open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "digit/wiring.h"
#include "font/font.h"

namespace segcode {

/// One way to write exactly the table's codes: the options of a table command.
struct TableFit {
  Wiring wiring;
  Polarity polarity = Polarity::CommonCathode;
  /// Only variants that change a character of the table are ever set: a variant no character of
  /// the table shows cannot be told from the font's own drawing, and is left out.
  ShapeVariants variants;
  /// The places in the table (from 0) of letters drawn as our font draws their other case, such as
  /// a "C" drawn as c; they are among `shapes` unless the typeface draws them so.
  std::vector<std::size_t> otherCase;
  /// The font whose shapes leave the fewest characters to draw otherwise.
  Typeface typeface = Typeface::Segcode;
  /// The characters the table draws otherwise than the typeface and the variants do, each once,
  /// in table order. A 6 or 9 without its tail while the other has one is among them.
  std::vector<Glyph> shapes;
  /// On for a table whose every code lights dp, as a port with bit 7 tied does.
  PointMode point = PointMode::AsDrawn;
};

/// The font the fit's table is written with: its typeface, variants and shapes.
Font FontOf(const TableFit& fit);

/// The codes a table of `characters` has under the fit; a character without a shape gives the
/// code of nothing lit.
std::vector<std::uint8_t> TableCodes(const TableFit& fit, std::span<const char32_t> characters);

/// Everything the table's codes say about their wiring.
struct Detection {
  /// Every wiring, polarity, variant and point mode under which the table's digits (or, without
  /// digits, its characters) are exactly the codes, each with the font and shapes that write the
  /// rest; empty when none is, one when the table decides, several when it has too few characters
  /// to.
  std::vector<TableFit> fits;
  /// With several fits: characters not in the table whose codes would tell the fits apart, a small
  /// set, from 0 to F where those do it, in the order 0 to 9, A to F, then font order. Empty
  /// otherwise.
  std::vector<char32_t> tellApart;
  /// With no fit: the smallest sets of table places (from 0, one place each, or two) whose codes,
  /// left out, leave a table that some wiring fits: a digit whose code no wiring of the others
  /// gives, or a character given two different codes. Empty when even that does not help, and
  /// then the table is no seven-segment table for its characters.
  std::vector<std::vector<std::size_t>> leaveOut;
  /// With no fit and nothing to leave out: when the table's digits are two tables' digits, one
  /// after the other, a fit of each part, and `mixedFrom` is the place where the second starts.
  std::vector<TableFit> mixed;
  std::size_t mixedFrom = 0;
};

/// Finds every wiring (any of the 40320 orders of the eight segments), polarity, digit variant
/// (6 or 9 without its tail, 7 with f) and point mode under which `codes[i]` is the code of
/// `characters[i]` for every digit i, and answers the other characters with the typeface and the
/// fewest shapes that draw them. The two spans have the same size, at least 1. Digits are never
/// drawn otherwise than their variants: the ten digits alone decide the wiring and the polarity.
/// A table without digits, or with too few to decide, is decided by the characters whose codes
/// agree with a font.
Detection DetectWiring(std::span<const std::uint8_t> codes, std::span<const char32_t> characters);

}  // namespace segcode
