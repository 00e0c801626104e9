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

/// One way a font gives exactly the table's codes.
struct WideFit {
  DigitWiring wiring;
  Polarity polarity = Polarity::CommonCathode;
  /// The font's name, as DigitFont::Named takes it.
  std::string_view font;
  /// The preset the wiring is, or is with a slip, if any.
  std::optional<std::string_view> preset;
  WiringSlip slip = WiringSlip::None;
};

/// Everything the table's codes say about their wiring.
struct WideDetection {
  /// Up to kMaxListedFits of the wirings, polarities and fonts under which the codes are exactly
  /// the table (leaving out the places named below); empty when none is.
  std::vector<WideFit> fits;
  /// How many fits there are in all; more than fits.size() when the list is cut.
  std::size_t fitCount = 0;
  /// With several fits: characters not in the table whose codes would tell them apart, "0" to "9"
  /// and "A" to "Z" first.
  std::vector<char32_t> tellApart;
  /// The places (from 0) of lower-case letters whose codes light nothing, when leaving them out
  /// gives the fits: a table whose lower case was never filled in.
  std::vector<std::size_t> emptyLowerCase;
  /// The one place whose code is wrong, when leaving it alone out gives the fits.
  std::optional<std::size_t> wrongEntry;
  /// With no fit at all: the places whose codes disagree with the closest wiring.
  std::vector<std::size_t> misfits;
};

/// The most fits WideDetection lists.
inline constexpr std::size_t kMaxListedFits = 8;

/// Finds the wirings (any order of the kind's segments in a 16-bit code, or a 32-bit one when a
/// code needs it), polarities and fonts among `fonts` (all of one kind) under which `codes[i]` is
/// the code of `characters[i]` for every i. The spans have the same size, at least 1, and every
/// character has a shape in every font. Each bit is decided by comparing its column of lit and dark
/// places with each segment's, so the work grows with the table, not with the orders. dp is never
/// lit by a shape, so a fit leaves it without a bit.
WideDetection DetectWideWiring(std::span<const std::uint32_t> codes,
                               std::span<const char32_t> characters,
                               std::span<const DigitFont> fonts);

}  // namespace segcode
