// The fixed colour tables of the 4- and 8-bit icon images and the nearest-colour search.
#pragma once

#include <QColor>
#include <span>

namespace segcode::assets {

/// The 16 colours of the Windows standard palette; entry 0 is black.
std::span<const QRgb> Palette16();

/// A 6 x 6 x 6 colour cube followed by 40 greys; entry 0 is black.
std::span<const QRgb> Palette256();

/// Index of the palette entry nearest to colour in red, green and blue (alpha is ignored);
/// of equally near entries the first wins, so the result never depends on anything else.
int NearestIndex(std::span<const QRgb> palette, QRgb colour);

}  // namespace segcode::assets
