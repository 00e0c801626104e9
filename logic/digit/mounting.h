// Displays mounted turned or seen in a mirror: which segments to light so that the reader sees a
// shape the right way round, and whether the digits come in reverse order.
#pragma once

#include "digit/wiring.h"

namespace segcode {

/// How a display is mounted. The segment swaps are their own inverse, so the same mapping turns a
/// shape into the segments to light and the lit segments back into the shape the reader sees.
///
/// The decimal point stays with its digit: it cannot stay at the bottom right, so on a turned
/// display the reader sees it at the top left of the digit, seen in a mirror at the bottom left,
/// and with both at the top right.
struct Mounting {
  /// Upside down: a and d, b and e, c and f change places; g stays; the digits are reversed.
  bool rotated = false;
  /// Seen in a mirror, left and right swapped: b and f, c and e change places; the digits are
  /// reversed. With `rotated` as well it is a display with top and bottom swapped (a and d, b and
  /// c, e and f), as a head-up display shows it, and the digit order stays.
  bool mirrored = false;
  /// The digit order alone reversed, for modules whose first digit register is the rightmost digit.
  bool reversed = false;

  constexpr bool operator==(const Mounting&) const = default;
};

/// The segments to light on the mounted display so that the reader sees `seen`; equally, the shape
/// the reader sees when `seen` is lit. dp stays dp.
constexpr SegmentMask Mounted(SegmentMask seen, const Mounting& mounting) {
  // Bit i of the result is segment swap[i] of the input: a b c d e f g dp.
  constexpr std::array<unsigned, kSegmentCount> kTurned{3, 4, 5, 0, 1, 2, 6, 7};
  constexpr std::array<unsigned, kSegmentCount> kMirrored{0, 5, 4, 3, 2, 1, 6, 7};
  const auto apply = [](unsigned mask, const std::array<unsigned, kSegmentCount>& swap) {
    unsigned out = 0;
    for (std::size_t i = 0; i < kSegmentCount; ++i) {
      out |= ((mask >> swap[i]) & 1U) << i;
    }
    return out;
  };
  unsigned mask = seen;
  if (mounting.rotated) {
    mask = apply(mask, kTurned);
  }
  if (mounting.mirrored) {
    mask = apply(mask, kMirrored);
  }
  return static_cast<SegmentMask>(mask);
}

/// True when the mounting puts a text's digits in reverse order: turning and mirroring each
/// reverse it, and so does `reversed`.
constexpr bool ReversesDigits(const Mounting& mounting) {
  return mounting.rotated != mounting.mirrored ? !mounting.reversed : mounting.reversed;
}

}  // namespace segcode
