// The lookups of a display's codes read back, made once for the bytes the wiring's codes have.
#include "digit/display_reader.h"

#include <bit>

namespace segcode {

DisplayReader::DisplayReader(const DigitWiring& wiring, const Mounting& mounting, Polarity polarity)
    : flip_(polarity == Polarity::CommonAnode ? wiring.CodeMask() : 0) {
  for (std::size_t bit = 0; bit < wiring.width(); ++bit) {
    if (!wiring.SegmentAtBit(bit)) {
      unused_ |= std::uint32_t{1} << bit;
    }
  }
  // A code's segments are the OR of its bits' segments, each byte value's those of the value
  // without its lowest bit and that bit's.
  for (std::size_t part = 0; part * 8 < wiring.width(); ++part) {
    std::array<DigitMask, 8> single{};
    for (std::size_t bit = 0; bit < single.size(); ++bit) {
      const std::uint32_t code = std::uint32_t{1} << (8 * part + bit);
      single[bit] = Mounted(wiring.kind(), wiring.Decode(code), mounting);
    }
    for (std::size_t value = 1; value < 256; ++value) {
      tables_[part][value] = tables_[part][value & (value - 1)] |
                             single[static_cast<std::size_t>(std::countr_zero(value))];
    }
  }
}

}  // namespace segcode
