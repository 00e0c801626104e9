// The code of any set of segments on a display of any kind: the mounting, the point's hold, the
// wiring and the polarity applied, by three lookups.
#pragma once

#include <array>
#include <cstdint>

#include "digit/digit_wiring.h"
#include "digit/mounting.h"
#include "font/font.h"

namespace segcode {

/// What codes a display takes for the segments the reader should see. A wiring and a mounting move
/// segment bits about, so the code of a set of segments is the OR of the codes of its bytes.
class DisplayCoder {
public:
  DisplayCoder(const DigitWiring& wiring, const Mounting& mounting, Polarity polarity,
               PointMode point = PointMode::AsDrawn);

  /// The code that shows `seen` (dp included) to the reader.
  [[nodiscard]] std::uint32_t operator()(DigitMask seen) const {
    seen = (seen & keep_) | force_;
    return (tables_[0][seen & 0xFFU] | tables_[1][(seen >> 8U) & 0xFFU] |
            tables_[2][(seen >> 16U) & 0xFFU]) ^
           flip_;
  }

private:
  std::uint32_t flip_;
  DigitMask keep_;
  DigitMask force_;
  std::array<std::array<std::uint32_t, 256>, 3> tables_{};
};

}  // namespace segcode
