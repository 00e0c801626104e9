// Finding which wiring, polarity and font a table of fourteen- or sixteen-segment codes was
// written for, and naming the usual slips in such tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "digit/digit_wiring.h"
#include "digit/segment.h"
#include "font/digit_font.h"

namespace segcode {

/// How a fitting wiring relates to a preset, when it does.
enum class WiringSlip : std::uint8_t {
  /// The preset itself.
  None,
  /// The preset with the bits of g1 and g2 exchanged.
  G1G2Swapped,
  /// The preset with its bit order reversed.
  BitsReversed,
};

/// One way to write exactly the table's codes: the options of a table command.
struct WideFit {
  DigitWiring wiring;
  Polarity polarity = Polarity::CommonCathode;
  /// The font's name, as DigitFont::Named takes it: the one that leaves the fewest characters to
  /// draw otherwise, the first of the fonts on a tie.
  std::string_view font;
  /// The preset the wiring is, or is with a slip, if any.
  std::optional<std::string_view> preset;
  WiringSlip slip = WiringSlip::None;
  /// The characters the table draws otherwise than the font, each once, in table order.
  std::vector<DigitGlyph> shapes;
};

/// Everything the table's codes say about their wiring.
struct WideDetection {
  /// Up to kMaxListedFits of the wirings and polarities under which the digits are exactly the
  /// table's in one of the ways fonts draw them, and the fewest other characters are drawn
  /// otherwise than every font (leaving out the places named below); empty when none is.
  std::vector<WideFit> fits;
  /// How many fits there are in all; more than fits.size() when the list is cut.
  std::size_t fitCount = 0;
  /// True when there were too many ways of writing the table to weigh them all: there are more
  /// fits than fitCount, and none of them is the answer.
  bool countCut = false;
  /// With several fits: characters not in the table whose codes would tell them apart, "0" to "9"
  /// and "A" to "Z" first.
  std::vector<char32_t> tellApart;
  /// The places (from 0) of lower-case letters whose codes light nothing, when leaving them out
  /// gives the fits: a table whose lower case was never filled in.
  std::vector<std::size_t> emptyLowerCase;
  /// The one digit whose code is wrong, when leaving it alone out gives the fits.
  std::optional<std::size_t> wrongEntry;
  /// With no fit at all: the places whose codes disagree with the closest wiring.
  std::vector<std::size_t> misfits;
};

/// The most fits WideDetection lists.
inline constexpr std::size_t kMaxListedFits = 8;

/// Finds the wirings (any order of the kind's segments in a 16-bit code, or a 32-bit one when a
/// code needs it) and polarities under which every digit of `characters` has its code in `codes`
/// drawn as one of `fonts` (all of one kind) or DigitVariants() draws it, and the fewest of the
/// other characters are drawn otherwise than the fonts draw them or their other case; those are
/// answered with shapes, each fit with the font that needs the fewest. A table without digits
/// is decided by its characters alone, every one drawn as a font draws it. The spans have the
/// same size, at least 1; a character no font has says nothing about the wiring. dp has a bit
/// only where a code lights a bit no segment can have, as a font that draws "." with dp does.
WideDetection DetectWideWiring(std::span<const std::uint32_t> codes,
                               std::span<const char32_t> characters,
                               std::span<const DigitFont> fonts);

}  // namespace segcode
