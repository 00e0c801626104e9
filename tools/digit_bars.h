// Where the seven bars of a seven-segment digit lie, shared by the icon and the reference picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry.h"

namespace segcode::assets {

/// The seven bars in their usual order: top, upper right, lower right, bottom, lower left,
/// upper left, middle.
enum class Bar : std::uint8_t { A, B, C, D, E, F, G };

inline constexpr std::array<Bar, 7> kBars{Bar::A, Bar::B, Bar::C, Bar::D, Bar::E, Bar::F, Bar::G};

/// Hexagons meet in mitred corners like a real display; plain rectangles between the corners
/// stay on whole pixels, which is what keeps a 16-pixel digit sharp.
enum class BarShape : std::uint8_t { Rectangle, Hexagon };

/// The digit's skeleton: each bar runs along one of these centre lines.
struct DigitFrame {
  double left;       // x of the left bars' centre line
  double right;      // x of the right bars' centre line
  double top;        // y of the top bar's centre line
  double middle;     // y of the middle bar's centre line
  double bottom;     // y of the bottom bar's centre line
  double thickness;  // width of every bar
  double gap;        // how far each bar's end stays back from the corner point
};

/// The outline of one bar as a closed polygon.
std::vector<Point> BarOutline(const DigitFrame& frame, Bar bar, BarShape shape);

/// The middle of one bar, where its label goes.
Point BarCentre(const DigitFrame& frame, Bar bar);

}  // namespace segcode::assets
