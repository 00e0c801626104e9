// The code byte of the window's refresh: polarity and change detection over the wiring presets.
#include "calculator/segment_code.h"

#include "digit/wiring.h"

namespace segcode {
namespace {

// The window's order texts name the first two wiring presets; nothing else is an order to it.
const Wiring* WiringOfOrder(std::string_view orderText) {
  for (const WiringPreset& preset : WiringPresets().first(kOrderTexts.size())) {
    if (orderText == preset.name) {
      return &preset.wiring;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> CodeCalculator::Refresh(const SegmentFlags& flags,
                                                   std::string_view orderText, bool commonCathode) {
  const Wiring* wiring = WiringOfOrder(orderText);
  if (wiring == nullptr) {
    // Applying the polarity again to the previous code would make the shown code flip on every
    // tick under common anode while the user types in the order field; keep everything instead.
    return std::nullopt;
  }
  segmentCode_ = WithPolarity(wiring->Encode(flags),
                              commonCathode ? Polarity::CommonCathode : Polarity::CommonAnode);
  if (segmentCode_ == lastShownCode_) {
    return std::nullopt;
  }
  lastShownCode_ = segmentCode_;
  return FormatCode(segmentCode_);
}

}  // namespace segcode
