// The window's code byte: its two order texts, and the calculator that turns segment states, an
// order and the polarity into the text it shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "digit/segment.h"

namespace segcode {

/// The order texts in the order the order selector lists them.
inline constexpr std::array<std::string_view, 2> kOrderTexts{kOrderDpA, kOrderADp};

/// Works out the code on each refresh and tells when the shown text must change.
///
/// Only the last code whose text was returned is remembered, so a code that comes back after a
/// different one is returned again.
class CodeCalculator {
public:
  /// Forms the code of `flags` for `orderText` and the polarity, and returns its text when it
  /// differs from the last text returned; returns nothing when it is the same.
  ///
  /// `orderText` must equal "dp-a" or "a-dp" exactly (case-sensitive, whole text). For any other
  /// text (the order field is editable, so this happens while the user types in it) nothing is
  /// returned and the calculator keeps its state, so the shown code stays put until the text is
  /// an order again.
  std::optional<std::string> Refresh(const SegmentFlags& flags, std::string_view orderText,
                                     bool commonCathode);

  /// The code of the latest refresh that had a known order, polarity applied; 0 at first.
  [[nodiscard]] std::uint8_t SegmentCode() const { return segmentCode_; }
  /// The code whose text was last returned; 0 at first, so a first code of 0 returns nothing.
  [[nodiscard]] std::uint8_t LastShownCode() const { return lastShownCode_; }

private:
  std::uint8_t segmentCode_ = 0;
  std::uint8_t lastShownCode_ = 0;
};

}  // namespace segcode
