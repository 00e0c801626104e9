// The lookups of a display's codes, made once.
#include "digit/display_coder.h"

namespace segcode {

DisplayCoder::DisplayCoder(const DigitWiring& wiring, const Mounting& mounting, Polarity polarity,
                           PointMode point)
    : flip_(polarity == Polarity::CommonAnode ? wiring.CodeMask() : 0) {
  const DigitMask dp = DigitMask{1} << DpIndex(wiring.kind());
  keep_ = point == PointMode::Off ? ~dp : ~DigitMask{0};
  force_ = point == PointMode::On ? dp : 0;
  for (std::size_t part = 0; part < tables_.size(); ++part) {
    for (std::size_t value = 0; value < 256; ++value) {
      const auto lit = static_cast<DigitMask>(value << (8 * part));
      tables_[part][value] = wiring.Encode(Mounted(wiring.kind(), lit, mounting));
    }
  }
}

}  // namespace segcode
