// Fixed palettes, so that a 4- or 8-bit image is the same whatever the picture holds.
#include "palette.h"

#include <array>

namespace segcode::assets {
namespace {

constexpr std::array<QRgb, 16> kPalette16{
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

constexpr QRgb Opaque(unsigned r, unsigned g, unsigned b) {
  return 0xff000000U | (r << 16) | (g << 8) | b;
}

constexpr std::array<QRgb, 256> MakePalette256() {
  std::array<QRgb, 256> palette{};
  std::size_t next = 0;
  // The cube's levels 0, 51, ..., 255 are the web-safe colours; red varies slowest.
  for (unsigned r = 0; r < 6; ++r) {
    for (unsigned g = 0; g < 6; ++g) {
      for (unsigned b = 0; b < 6; ++b) {
        palette[next++] = Opaque(r * 51, g * 51, b * 51);
      }
    }
  }
  // The cube has only six greys, and icons are full of dark greys and their antialiased
  // edges: fill the rest with evenly spaced greys between its levels.
  for (unsigned i = 1; next < palette.size(); ++i) {
    const unsigned level = (255 * i + 20) / 41;
    palette[next++] = Opaque(level, level, level);
  }
  return palette;
}

constexpr std::array<QRgb, 256> kPalette256 = MakePalette256();

}  // namespace

std::span<const QRgb> Palette16() { return kPalette16; }

std::span<const QRgb> Palette256() { return kPalette256; }

int NearestIndex(std::span<const QRgb> palette, QRgb colour) {
  int best = 0;
  int bestDistance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int dr = qRed(palette[i]) - qRed(colour);
    const int dg = qGreen(palette[i]) - qGreen(colour);
    const int db = qBlue(palette[i]) - qBlue(colour);
    const int distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace segcode::assets
