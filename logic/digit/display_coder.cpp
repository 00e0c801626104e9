// The lookups of a display's codes, made once.
#include "digit/display_coder.h"

#include <bit>

namespace segcode {

DisplayCoder::DisplayCoder(const DigitWiring& wiring, const Mounting& mounting, Polarity polarity,
                           PointMode point)
    : flip_(polarity == Polarity::CommonAnode ? wiring.CodeMask() : 0) {
  const DigitMask dp = DigitMask{1} << DpIndex(wiring.kind());
  keep_ = point == PointMode::Off ? ~dp : ~DigitMask{0};
  force_ = point == PointMode::On ? dp : 0;
  // Only the bytes of a set of the kind's segments: a seven-segment set is one. A set's code is
  // the OR of its segments' codes, each set's that of the set without its lowest segment and that
  // segment's.
  for (std::size_t part = 0; part * 8 < SegmentCount(wiring.kind()); ++part) {
    std::array<std::uint32_t, 8> single{};
    for (std::size_t bit = 0; bit < single.size(); ++bit) {
      const auto lit = static_cast<DigitMask>(DigitMask{1} << (8 * part + bit));
      single[bit] = wiring.Encode(Mounted(wiring.kind(), lit, mounting));
    }
    for (std::size_t value = 1; value < 256; ++value) {
      tables_[part][value] = tables_[part][value & (value - 1)] |
                             single[static_cast<std::size_t>(std::countr_zero(value))];
    }
  }
}

}  // namespace segcode
