// The ICO and BMP byte layout, written field by field in little-endian order.
#include "ico_writer.h"

#include <cstdint>
#include <span>
#include <stdexcept>

#include "palette.h"

namespace segcode::assets {
namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr int kInfoHeaderSize = 40;

void PutU16(QByteArray& out, unsigned value) {
  out.append(static_cast<char>(value & 0xff));
  out.append(static_cast<char>((value >> 8) & 0xff));
}

void PutU32(QByteArray& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.append(static_cast<char>((value >> shift) & 0xff));
  }
}

// BMP rows are padded to whole 32-bit words.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

std::span<const QRgb> PaletteFor(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 4:
      return Palette16();
    case 8:
      return Palette256();
    default:
      return {};
  }
}

bool IsTransparent(QRgb pixel) { return qAlpha(pixel) < 128; }

// The BITMAPINFOHEADER, palette, colour bitmap and AND mask of one image.
QByteArray EncodeImage(const QImage& image, int bitsPerPixel) {
  const int size = image.width();
  const std::span<const QRgb> palette = PaletteFor(bitsPerPixel);
  const int xorRow = RowBytes(size, bitsPerPixel);
  const int andRow = RowBytes(size, 1);

  QByteArray out;
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(size));
  // The height counts the colour bitmap and the mask stacked one on the other.
  PutU32(out, static_cast<std::uint32_t>(size * 2));
  PutU16(out, 1);  // planes
  PutU16(out, static_cast<unsigned>(bitsPerPixel));
  PutU32(out, 0);  // BI_RGB: no compression
  PutU32(out, static_cast<std::uint32_t>((xorRow + andRow) * size));
  PutU32(out, 0);  // horizontal resolution: unused in icons
  PutU32(out, 0);  // vertical resolution
  PutU32(out, 0);  // colours used: 0 means the whole palette for the depth
  PutU32(out, 0);  // important colours: all
  for (const QRgb colour : palette) {
    out.append(static_cast<char>(qBlue(colour)));
    out.append(static_cast<char>(qGreen(colour)));
    out.append(static_cast<char>(qRed(colour)));
    out.append('\0');
  }

  // Both bitmaps are stored bottom row first.
  for (int y = size - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QByteArray row(xorRow, '\0');
    for (int x = 0; x < size; ++x) {
      const QRgb pixel = line[x];
      if (bitsPerPixel == 32) {
        // NOLINTNEXTLINE(bugprone-implicit-widening-of-multiplication-result): x < 256
        row[x * 4] = static_cast<char>(qBlue(pixel));
        row[x * 4 + 1] = static_cast<char>(qGreen(pixel));
        row[x * 4 + 2] = static_cast<char>(qRed(pixel));
        row[x * 4 + 3] = static_cast<char>(qAlpha(pixel));
        continue;
      }
      // A transparent pixel keeps index 0, black: the screen shows through a masked-out
      // pixel only when its colour bits are all zero.
      const int index = IsTransparent(pixel) ? 0 : NearestIndex(palette, pixel);
      if (bitsPerPixel == 8) {
        row[x] = static_cast<char>(index);
      } else {
        // The leftmost of two pixels takes the high nibble.
        row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
      }
    }
    out.append(row);
  }
  for (int y = size - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QByteArray row(andRow, '\0');
    for (int x = 0; x < size; ++x) {
      if (IsTransparent(line[x])) {
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
    out.append(row);
  }
  return out;
}

}  // namespace

QByteArray EncodeIco(const std::vector<IcoImage>& images) {
  std::vector<QByteArray> encoded;
  for (const IcoImage& entry : images) {
    if (entry.image.width() != entry.image.height() || entry.image.width() < 1 ||
        entry.image.width() > 256) {
      throw std::invalid_argument("icon images must be square, 1 to 256 pixels");
    }
    if (entry.bitsPerPixel != 4 && entry.bitsPerPixel != 8 && entry.bitsPerPixel != 32) {
      throw std::invalid_argument("icon images are stored at 4, 8 or 32 bits per pixel");
    }
    encoded.push_back(
        EncodeImage(entry.image.convertToFormat(QImage::Format_ARGB32), entry.bitsPerPixel));
  }

  QByteArray out;
  PutU16(out, 0);  // reserved
  PutU16(out, 1);  // resource type: icon
  PutU16(out, static_cast<unsigned>(images.size()));
  auto offset = static_cast<std::uint32_t>(kDirectorySize + kEntrySize * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].image.width();
    const int bits = images[i].bitsPerPixel;
    // A width or height of 256 does not fit the byte and is written as 0.
    out.append(static_cast<char>(size & 0xff));
    out.append(static_cast<char>(size & 0xff));
    // The colour count is that of the palette, 0 when it has 256 entries or there is none.
    out.append(static_cast<char>(bits == 4 ? 16 : 0));
    out.append('\0');  // reserved
    PutU16(out, 1);    // planes
    PutU16(out, static_cast<unsigned>(bits));
    PutU32(out, static_cast<std::uint32_t>(encoded[i].size()));
    PutU32(out, offset);
    offset += static_cast<std::uint32_t>(encoded[i].size());
  }
  for (const QByteArray& image : encoded) {
    out.append(image);
  }
  return out;
}

}  // namespace segcode::assets
