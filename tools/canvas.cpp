// The painter behind every generated asset, with fixed resolution settings for the saved files.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace segcode::assets {
namespace {

// 96 dots per inch, written into the PNG and JPEG headers. Without it QImage takes the
// resolution from the screen, if there is one, and the files would differ between machines.
constexpr int kDotsPerMeter = 3780;

std::uint8_t ToByte(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

}  // namespace

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 4) {
  const double alpha = background.a / 255.0;
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = background.r / 255.0 * alpha;
    pixels_[i + 1] = background.g / 255.0 * alpha;
    pixels_[i + 2] = background.b / 255.0 * alpha;
    pixels_[i + 3] = alpha;
  }
}

void Canvas::Fill(const Shape& shape, Rgba colour) {
  const double alpha = colour.a / 255.0;
  const double red = colour.r / 255.0;
  const double green = colour.g / 255.0;
  const double blue = colour.b / 255.0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // A distance of half a pixel or more from the pixel's centre to the edge means the pixel
      // is wholly in or out; between, the covered share falls off linearly.
      const double coverage = std::clamp(0.5 - shape(Point{x + 0.5, y + 0.5}), 0.0, 1.0);
      if (coverage <= 0.0) {
        continue;
      }
      const double source = coverage * alpha;
      double* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      pixel[0] = red * source + pixel[0] * (1.0 - source);
      pixel[1] = green * source + pixel[1] * (1.0 - source);
      pixel[2] = blue * source + pixel[2] * (1.0 - source);
      pixel[3] = source + pixel[3] * (1.0 - source);
    }
  }
}

void Canvas::StrokeEdge(const Shape& shape, double width, Rgba colour) {
  Fill([&shape, width](Point p) { return std::abs(shape(p)) - width / 2; }, colour);
}

QImage Canvas::ToArgb32() const {
  QImage image(width_, height_, QImage::Format_ARGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  for (int y = 0; y < height_; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width_; ++x) {
      const double* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      const std::uint8_t alpha = ToByte(pixel[3]);
      if (alpha == 0) {
        line[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      line[x] = qRgba(ToByte(pixel[0] / pixel[3]), ToByte(pixel[1] / pixel[3]),
                      ToByte(pixel[2] / pixel[3]), alpha);
    }
  }
  return image;
}

QImage Canvas::ToGrayscale8() const {
  QImage image(width_, height_, QImage::Format_Grayscale8);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* line = image.scanLine(y);
    for (int x = 0; x < width_; ++x) {
      const double* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      line[x] = ToByte(0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2]);
    }
  }
  return image;
}

}  // namespace segcode::assets
