// Exact distances, built from + - * / and sqrt only: those are correctly rounded in IEEE
// arithmetic, so every machine gets the same bits (libm's sin, cos and pow are not held to that).
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace segcode::assets {
namespace {

double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

double SquaredSegmentDistance(Point a, Point b, Point p) {
  const Point edge{b.x - a.x, b.y - a.y};
  const Point toP{p.x - a.x, p.y - a.y};
  const double length2 = Dot(edge, edge);
  const double t = length2 > 0.0 ? std::clamp(Dot(toP, edge) / length2, 0.0, 1.0) : 0.0;
  const Point off{toP.x - edge.x * t, toP.y - edge.y * t};
  return Dot(off, off);
}

}  // namespace

double SegmentDistance(Point a, Point b, Point p) {
  return std::sqrt(SquaredSegmentDistance(a, b, p));
}

double PolylineDistance(std::span<const Point> line, Point p) {
  if (line.size() == 1) {
    return SegmentDistance(line[0], line[0], p);
  }
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < line.size(); ++i) {
    best = std::min(best, SquaredSegmentDistance(line[i - 1], line[i], p));
  }
  return std::sqrt(best);
}

double PolygonDistance(std::span<const Point> polygon, Point p) {
  double best = std::numeric_limits<double>::infinity();
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[j];
    const Point b = polygon[i];
    best = std::min(best, SquaredSegmentDistance(a, b, p));
    // Even-odd rule: count the edges that a ray from p to the right crosses.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  const double distance = std::sqrt(best);
  return inside ? -distance : distance;
}

double CircleDistance(Point centre, double radius, Point p) {
  const Point off{p.x - centre.x, p.y - centre.y};
  return std::sqrt(Dot(off, off)) - radius;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the sides in the order Qt names them
double RoundedRectDistance(double left, double top, double right, double bottom, double radius,
                           Point p) {
  const double halfWidth = (right - left) / 2;
  const double halfHeight = (bottom - top) / 2;
  const double qx = std::abs(p.x - (left + halfWidth)) - (halfWidth - radius);
  const double qy = std::abs(p.y - (top + halfHeight)) - (halfHeight - radius);
  const Point outside{std::max(qx, 0.0), std::max(qy, 0.0)};
  return std::sqrt(Dot(outside, outside)) + std::min(std::max(qx, qy), 0.0) - radius;
}

}  // namespace segcode::assets
