// Fourteen- and sixteen-segment displays mounted upside down or seen in a mirror: which segments
// to light so the reader sees a shape the right way round.
#pragma once

#include <array>
#include <cstddef>

#include "digit/mounting.h"
#include "digit/wide_segments.h"

namespace segcode {

/// The segments to light on the mounted display so that the reader sees `seen`, and equally the
/// shape the reader sees when `seen` is lit; the swaps are their own inverse. Turned: a and d, b
/// and e, c and f, g1 and g2, h and m, i and l, j and k change places (on sixteen segments a1 and
/// d2, a2 and d1). Mirrored: b and f, c and e, g1 and g2, h and j, k and m (a1 and a2, d1 and d2).
/// dp stays dp. Seven-segment masks are mounted as Mounted() does.
constexpr WideMask MountedWide(DigitKind kind, WideMask seen, const Mounting& mounting) {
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
  const auto apply = [](WideMask mask, const auto& swap) {
    WideMask out = 0;
    for (std::size_t i = 0; i < swap.size(); ++i) {
      out |= ((mask >> swap[i]) & 1U) << i;
    }
    return out;
  };
  WideMask mask = seen;
  const bool sixteen = kind == DigitKind::Sixteen;
  if (mounting.rotated) {
    mask = sixteen ? apply(mask, kTurned16) : apply(mask, kTurned14);
  }
  if (mounting.mirrored) {
    mask = sixteen ? apply(mask, kMirrored16) : apply(mask, kMirrored14);
  }
  return mask;
}

}  // namespace segcode
