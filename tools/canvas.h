// A tiny antialiased painter: fills shapes given as signed distance functions.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

#include "geometry.h"

namespace segcode::assets {

/// An 8-bit colour with straight (not premultiplied) alpha.
struct Rgba {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
  std::uint8_t a = 255;
};

/// Paints with its own arithmetic instead of QPainter, whose raster engine picks SSE2 or AVX2
/// code at run time and whose rounding is not promised to match between them: the committed
/// assets must come out byte for byte the same on every machine.
class Canvas {
public:
  /// Signed distance in pixels from a point to a shape's edge, negative inside.
  using Shape = std::function<double(Point)>;

  Canvas(int width, int height, Rgba background);

  /// Blends colour over every pixel by the share of the pixel that the shape covers.
  void Fill(const Shape& shape, Rgba colour);

  /// Blends colour over a band of the given width centred on the shape's edge.
  void StrokeEdge(const Shape& shape, double width, Rgba colour);

  /// The picture as 32-bit ARGB with straight alpha.
  QImage ToArgb32() const;

  /// The picture as 8-bit grey, for pictures drawn in greys on an opaque background.
  QImage ToGrayscale8() const;

private:
  int width_;
  int height_;
  // Premultiplied red, green, blue and alpha per pixel, each from 0 to 1.
  std::vector<double> pixels_;
};

}  // namespace segcode::assets
