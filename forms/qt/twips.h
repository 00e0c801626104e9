// Twips on Qt. Qt's device-independent pixels are 1/96 inch, so 15 twips make one; Qt's
// high-DPI scaling then keeps the window the same physical size on any screen.
#pragma once

#include <QRect>
#include <QSize>

#include "geometry.h"

namespace forms {

constexpr int twipsToPixels(int twips) { return twipsToPixels(twips, kStandardDpi); }

/// A rectangle given in twips from the top-left corner of the containing widget.
constexpr QRect twipsRect(int left, int top, int width, int height) {
  return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}
constexpr QRect twipsRect(TwipsRect rect) {
  return twipsRect(rect.left, rect.top, rect.width, rect.height);
}

constexpr QSize twipsSize(int width, int height) {
  return {twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace forms
