// Writes Windows ICO files: the directory and one BMP image, with its AND mask, per entry.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

namespace segcode::assets {

/// How a picture is kept in the file: as a bitmap with its AND mask, or as a PNG, the way
/// Windows takes its largest images (a 256-pixel bitmap would be a quarter of a megabyte).
enum class IcoStorage : std::uint8_t { Bitmap, Png };

/// One picture of the icon and the depth it is stored at: 4, 8 or 32 bits per pixel (a PNG
/// always 32).
struct IcoImage {
  QImage image;  // square, at most 256 pixels, any format QImage can turn into ARGB32
  int bitsPerPixel;
  IcoStorage storage = IcoStorage::Bitmap;
};

/// The ICO file holding the images in the given order. The 4- and 8-bit images take the
/// nearest colours of the fixed palettes, and every pixel less than half opaque is
/// transparent in the AND mask; the 32-bit images keep their alpha as it is. A PNG image holds
/// the bytes Qt's PNG writer gives for the picture, with its defaults.
QByteArray EncodeIco(const std::vector<IcoImage>& images);

}  // namespace segcode::assets
