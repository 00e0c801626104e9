// Bit assignment, polarity and change detection of the code byte.
#include "segment_code.h"

namespace segcode {
namespace {

constexpr std::array<std::string_view, kSegmentCount> kSegmentNames{"a", "b", "c", "d",
                                                                    "e", "f", "g", "dp"};

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Under "dp-a" segment i weighs 2^i; under "a-dp" the weights run the other way, 2^(7-i).
std::uint8_t RawCode(const SegmentFlags& flags, bool dpIsHighBit) {
  unsigned code = 0;
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    const std::size_t bit = dpIsHighBit ? i : kSegmentCount - 1 - i;
    code |= (flags[i] != 0 ? 1U : 0U) << bit;
  }
  return static_cast<std::uint8_t>(code);
}

}  // namespace

std::string_view SegmentName(Segment segment) {
  return kSegmentNames[static_cast<std::size_t>(segment)];
}

std::string FormatCode(std::uint8_t code) {
  return {'0', 'x', kHexDigits[code >> 4U], kHexDigits[code & 0x0FU]};
}

std::optional<std::string> CodeCalculator::Refresh(const SegmentFlags& flags,
                                                   std::string_view orderText, bool commonCathode) {
  if (orderText == kOrderDpA) {
    segmentCode_ = RawCode(flags, true);
  } else if (orderText == kOrderADp) {
    segmentCode_ = RawCode(flags, false);
  } else {
    // Applying the polarity again to the previous code would make the shown code flip on every
    // tick under common anode while the user types in the order field; keep everything instead.
    return std::nullopt;
  }
  if (!commonCathode) {
    segmentCode_ = static_cast<std::uint8_t>(~segmentCode_);
  }
  if (segmentCode_ == lastShownCode_) {
    return std::nullopt;
  }
  lastShownCode_ = segmentCode_;
  return FormatCode(segmentCode_);
}

}  // namespace segcode
