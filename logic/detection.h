// Finding which wiring, polarity and drawing a table of codes was written for: the question a
// table copied from someone else's firmware leaves open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "font.h"
#include "wiring.h"

namespace segcode {

/// One way the font gives exactly the table's codes.
struct TableFit {
  Wiring wiring;
  Polarity polarity = Polarity::CommonCathode;
  /// Only variants that change a character of the table are ever set: a variant no character of
  /// the table shows cannot be told from the font's own drawing, and is left out.
  ShapeVariants variants;
  /// The places in the table (from 0) of letters drawn in their other case, such as a "C" drawn
  /// as c.
  std::vector<std::size_t> otherCase;
};

/// Everything the table's codes say about their wiring.
struct Detection {
  /// Every wiring, polarity and variant under which the codes are exactly the table; empty when
  /// none is, one when the table decides, several when it has too few characters to.
  std::vector<TableFit> fits;
  /// With several fits: characters not in the table whose codes would tell the fits apart, a small
  /// set, from 0 to F where those do it, in the order 0 to 9, A to F, then font order. Empty
  /// otherwise.
  std::vector<char32_t> tellApart;
  /// With no fit: the smallest sets of table places (from 0, one place each, or two) whose codes,
  /// left out, leave a table that some wiring fits. Empty when even that does not help, and then
  /// the table is no seven-segment table for its characters.
  std::vector<std::vector<std::size_t>> leaveOut;
};

/// Finds every wiring (any of the 40320 orders of the eight segments), polarity and shape variant
/// (no tails, hooked seven, a letter in its other case) under which `codes[i]` is the code of
/// `characters[i]` for every i. The two spans have the same size, at least 1, and every character
/// has a shape in the font. The ten digits alone decide the wiring and the polarity.
Detection DetectWiring(std::span<const std::uint8_t> codes, std::span<const char32_t> characters);

}  // namespace segcode
