// The reference picture: one outlined seven-segment digit with each segment's letter on it.
#pragma once

#include <QImage>

namespace segcode::assets {

/// Width and height of the reference picture in pixels.
inline constexpr int kReferenceWidth = 140;
inline constexpr int kReferenceHeight = 165;

/// The reference picture in 8-bit grey, on white.
QImage DrawReference();

}  // namespace segcode::assets
