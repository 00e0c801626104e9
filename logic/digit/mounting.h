// Displays mounted turned or seen in a mirror: which segments to light so that the reader sees a
// shape the right way round, for every kind of digit, and whether the digits come in reverse
// order.
#pragma once

#include <array>
#include <cstddef>

#include "digit/digit_kind.h"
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

/// The same for a digit of any kind: the swaps are their own inverse. Turned: a and d, b and e, c
/// and f, g1 and g2, h and m, i and l, j and k change places (on sixteen segments a1 and d2, a2
/// and d1). Mirrored: b and f, c and e, g1 and g2, h and j, k and m (a1 and a2, d1 and d2). dp
/// stays dp.
constexpr DigitMask Mounted(DigitKind kind, DigitMask seen, const Mounting& mounting) {
  // Bit i of the result is bit swap[i] of the input.
  constexpr std::array<unsigned, 15> kTurned14{3, 4, 5, 0, 1, 2, 7, 6, 13, 12, 11, 10, 9, 8, 14};
  constexpr std::array<unsigned, 15> kMirrored14{0, 5, 4, 3, 2, 1, 7, 6, 10, 9, 8, 13, 12, 11, 14};
  constexpr std::array<unsigned, 17> kTurned16{5, 4,  6,  7,  1,  0,  2,  3, 9,
                                               8, 15, 14, 13, 12, 11, 10, 16};
  constexpr std::array<unsigned, 17> kMirrored16{1, 0,  7,  6,  5,  4,  3,  2, 9,
                                                 8, 12, 11, 10, 15, 14, 13, 16};
  if (kind == DigitKind::Seven) {
    return Mounted(static_cast<SegmentMask>(seen), mounting);
  }
  const auto apply = [](DigitMask mask, const auto& swap) {
    DigitMask out = 0;
    for (std::size_t i = 0; i < swap.size(); ++i) {
      out |= ((mask >> swap[i]) & 1U) << i;
    }
    return out;
  };
  DigitMask mask = seen;
  const bool sixteen = kind == DigitKind::Sixteen;
  if (mounting.rotated) {
    mask = sixteen ? apply(mask, kTurned16) : apply(mask, kTurned14);
  }
  if (mounting.mirrored) {
    mask = sixteen ? apply(mask, kMirrored16) : apply(mask, kMirrored14);
  }
  return mask;
}

/// True when the mounting puts a text's digits in reverse order: turning and mirroring each
/// reverse it, and so does `reversed`.
constexpr bool ReversesDigits(const Mounting& mounting) {
  return mounting.rotated != mounting.mirrored ? !mounting.reversed : mounting.reversed;
}

}  // namespace segcode
