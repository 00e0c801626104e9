// Outlines of the seven bars, from the centre line each one runs along.
#include "digit_bars.h"

namespace segcode::assets {
namespace {

struct CentreLine {
  Point from;
  Point to;
};

CentreLine LineOf(const DigitFrame& f, Bar bar) {
  switch (bar) {
    case Bar::A:
      return {{f.left, f.top}, {f.right, f.top}};
    case Bar::B:
      return {{f.right, f.top}, {f.right, f.middle}};
    case Bar::C:
      return {{f.right, f.middle}, {f.right, f.bottom}};
    case Bar::D:
      return {{f.left, f.bottom}, {f.right, f.bottom}};
    case Bar::E:
      return {{f.left, f.middle}, {f.left, f.bottom}};
    case Bar::F:
      return {{f.left, f.top}, {f.left, f.middle}};
    case Bar::G:
      return {{f.left, f.middle}, {f.right, f.middle}};
  }
  return {};
}

}  // namespace

std::vector<Point> BarOutline(const DigitFrame& frame, Bar bar, BarShape shape) {
  const CentreLine line = LineOf(frame, bar);
  // Centre lines are horizontal or vertical, so the unit direction needs no square root.
  const bool horizontal = line.from.y == line.to.y;
  const Point along = horizontal ? Point{1, 0} : Point{0, 1};
  const Point across = horizontal ? Point{0, 1} : Point{1, 0};
  const double half = frame.thickness / 2;
  auto at = [&](Point base, double forward, double side) {
    return Point{base.x + along.x * forward + across.x * side,
                 base.y + along.y * forward + across.y * side};
  };
  const double g = frame.gap;
  if (shape == BarShape::Rectangle) {
    return {at(line.from, half + g, -half), at(line.to, -half - g, -half),
            at(line.to, -half - g, half), at(line.from, half + g, half)};
  }
  // The 45-degree ends of neighbouring bars run parallel, a gap times the square root of two
  // apart, like the mitred corners of a real display.
  return {at(line.from, g, 0), at(line.from, g + half, -half), at(line.to, -g - half, -half),
          at(line.to, -g, 0),  at(line.to, -g - half, half),   at(line.from, g + half, half)};
}

Point BarCentre(const DigitFrame& frame, Bar bar) {
  const CentreLine line = LineOf(frame, bar);
  return {(line.from.x + line.to.x) / 2, (line.from.y + line.to.y) / 2};
}

}  // namespace segcode::assets
