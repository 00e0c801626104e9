// The reference picture: one outlined seven-segment digit with each segment's letter on it.
#pragma once

#include <QImage>

namespace segcode::assets {

/// Width and height of the reference picture in pixels.
inline constexpr int kReferenceWidth = 140;
inline constexpr int kReferenceHeight = 165;

/// The reference picture in 8-bit grey, on white, drawn at scale times its size in pixels: the
/// same drawing, sharp on a screen with scale device pixels to a pixel.
QImage DrawReference(int scale = 1);

}  // namespace segcode::assets
