// Plane geometry for the asset generator: points and the signed distances that the canvas paints.
#pragma once

#include <span>

namespace segcode::assets {

/// A point in pixel units, x to the right and y down.
struct Point {
  double x;
  double y;
};

/// Distance from p to the segment a-b.
double SegmentDistance(Point a, Point b, Point p);

/// Distance from p to the nearest segment of an open polyline.
double PolylineDistance(std::span<const Point> line, Point p);

/// Signed distance from p to a closed simple polygon: negative inside, positive outside.
double PolygonDistance(std::span<const Point> polygon, Point p);

/// Signed distance from p to a circle's disc.
double CircleDistance(Point centre, double radius, Point p);

/// Signed distance from p to an axis-aligned rectangle with rounded corners.
double RoundedRectDistance(double left, double top, double right, double bottom, double radius,
                           Point p);

}  // namespace segcode::assets
