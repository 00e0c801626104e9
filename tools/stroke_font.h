// Capital letters drawn as strokes, so that no installed font can change the generated pictures.
#pragma once

#include <string_view>

#include "canvas.h"
#include "geometry.h"

namespace segcode::assets {

/// How a label is drawn: cap height and stroke width in pixels.
struct LabelStyle {
  double height;
  double strokeWidth;
  Rgba colour;
};

/// Width in pixels of text set in the given height, from the first stroke to the last.
double LabelWidth(std::string_view text, double height);

/// Draws text centred on centre. Only the letters that name segments are known: A to G and P;
/// any other character draws nothing and still takes its place.
void DrawLabel(Canvas& canvas, std::string_view text, Point centre, const LabelStyle& style);

}  // namespace segcode::assets
