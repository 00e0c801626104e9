// Writes Windows ICO files: the directory and one BMP image, with its AND mask, per entry.
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace segcode::assets {

/// One picture of the icon and the depth it is stored at: 4, 8 or 32 bits per pixel.
struct IcoImage {
  QImage image;  // square, at most 256 pixels, any format QImage can turn into ARGB32
  int bitsPerPixel;
};

/// The ICO file holding the images in the given order. The 4- and 8-bit images take the
/// nearest colours of the fixed palettes, and every pixel less than half opaque is
/// transparent in the AND mask; the 32-bit images keep their alpha as it is.
QByteArray EncodeIco(const std::vector<IcoImage>& images);

}  // namespace segcode::assets
