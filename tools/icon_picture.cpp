// Draws the icon from vector shapes at any size, laid out on a 16 x 16 grid.
#include "icon_picture.h"

#include "canvas.h"
#include "digit_bars.h"

namespace segcode::assets {
namespace {

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kBackground{0x1d, 0x21, 0x25};
constexpr Rgba kLit{0xe8, 0x20, 0x2a};
// Light enough that the 16-colour palette maps it to grey rather than to the black of the
// background, so the dark bars still show at 4 bits per pixel.
constexpr Rgba kDark{0x4a, 0x4f, 0x55};

// The digit shows a 5 with its decimal point: it looks like the S of segcode.
bool IsLit(Bar bar) { return bar != Bar::B && bar != Bar::E; }

}  // namespace

QImage DrawIcon(int size) {
  const double unit = size / 16.0;
  Canvas canvas(size, size, kClear);
  canvas.Fill(
      [unit](Point p) { return RoundedRectDistance(0, 0, 16 * unit, 16 * unit, 3 * unit, p); },
      kBackground);

  // On the grid the bars are 2 units thick and every edge falls on a whole unit, so at
  // 16 pixels the rectangle bars cover whole pixels and the digit stays sharp.
  const bool tiny = size <= 16;
  const DigitFrame frame{
      4 * unit, 10 * unit, 3 * unit, 8 * unit, 13 * unit, 2 * unit, tiny ? 0.0 : 0.3 * unit};
  const BarShape shape = tiny ? BarShape::Rectangle : BarShape::Hexagon;
  for (const Bar bar : kBars) {
    const std::vector<Point> outline = BarOutline(frame, bar, shape);
    canvas.Fill([&outline](Point p) { return PolygonDistance(outline, p); },
                IsLit(bar) ? kLit : kDark);
  }
  if (tiny) {
    canvas.Fill(
        [unit](Point p) {
          return RoundedRectDistance(12 * unit, 12 * unit, 14 * unit, 14 * unit, 0, p);
        },
        kLit);
  } else {
    canvas.Fill([unit](Point p) { return CircleDistance({13 * unit, 13 * unit}, unit, p); }, kLit);
  }
  return canvas.ToArgb32();
}

}  // namespace segcode::assets
