// The raw 16-bit codes of plain text from two vector runs over the same blocks: one writes each
// code's first byte, the other its second, and the two are interleaved into words.
#pragma once

#include <array>
#include <cstdint>

#include "vector_run.h"

namespace segcode {

/// Writes two bytes per digit for runs of text whose characters all have a shape, with the rules
/// and the limits of VectorRun; Usable() is false where VectorRun's is.
class WideVectorRun {
public:
  /// Each code as the two bytes it is written as, the first in the lower address.
  struct Codes {
    std::array<std::uint16_t, 128> ascii{};
    /// False for the ASCII characters the run must leave to the caller.
    std::array<bool, 128> asciiDrawn{};
    std::uint16_t dpFlip = 0;
  };

  explicit WideVectorRun(const Codes& codes);

  [[nodiscard]] bool Usable() const { return first_.Usable() && second_.Usable(); }

  /// As VectorRun::Run(), with two bytes written per digit; `lineOut` is in `out` too.
  VectorRun::Result Run(const unsigned char* next, const unsigned char* end, char8_t* out) const;

private:
  VectorRun first_;
  VectorRun second_;
};

}  // namespace segcode
