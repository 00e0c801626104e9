// Geometry in twips (1/1440 inch), the unit the window is laid out in, and its conversion to the
// pixels of a screen of a given density. Holds nothing of any toolkit.
#pragma once

namespace forms {

inline constexpr int kTwipsPerInch = 1440;
/// The density at which 15 twips make one pixel, and the unit of Qt's device-independent pixels.
inline constexpr int kStandardDpi = 96;

/// A rectangle in twips from the top-left corner of the form or frame that contains it.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

struct TwipsSize {
  int width;
  int height;
};

/// The nearest whole number of pixels at `dpi` dots per inch, halves rounded up.
constexpr int twipsToPixels(int twips, int dpi) {
  return (twips * dpi + kTwipsPerInch / 2) / kTwipsPerInch;
}

}  // namespace forms
