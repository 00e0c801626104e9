// Moving a code from one board to another: the same segments lit under another wiring and
// polarity.
#pragma once

#include <cstdint>

#include "digit/wiring.h"

namespace segcode {

/// Re-encodes a code for another wiring and polarity: the same segments lit, whatever they show.
constexpr std::uint8_t Convert(std::uint8_t code, const Wiring& from, Polarity fromPolarity,
                               const Wiring& to, Polarity toPolarity) {
  return WithPolarity(to.Encode(from.Decode(WithPolarity(code, fromPolarity))), toPolarity);
}

}  // namespace segcode
