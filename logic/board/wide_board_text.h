// Text for a board of fourteen- or sixteen-segment digits split into its digits, as BoardText does
// for seven: a point lights the dp of the character before it, line ends join the lines, and ":"
// is a character of the font. Streams: the text may come in pieces split anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font/digit_font.h"
#include "text/wide_text_encoder.h"

namespace segcode {

/// Splits UTF-8 text into the digits of a wide board, the segments the reader sees in each.
class WideBoardText {
public:
  /// With WidePoints::Refuse, for the wiring called `wiring`, which has no dp, a point is an error.
  explicit WideBoardText(const DigitFont& font, WidePoints points = WidePoints::LightDp,
                         std::string wiring = {});

  /// Splits the next piece into room for bytes.size() digits at `out`, the last digit held back
  /// until the next character shows whether a point follows; returns the end of the digits
  /// written, or nothing at the first error (see error()).
  std::optional<DigitMask*> FeedInto(std::string_view bytes, DigitMask* out);
  /// Hands over the held-back digit. Returns false when the text stops inside a UTF-8 sequence.
  bool Finish(std::vector<DigitMask>& cells);

  /// Why FeedInto() or Finish() failed, naming the character and its place (from 1).
  [[nodiscard]] std::string error() const;

private:
  WideTextEncoder encoder_;
  std::string wiring_;
};

}  // namespace segcode
