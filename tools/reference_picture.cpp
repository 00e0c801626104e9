// Draws the outlined digit that tells which letter names which segment of the clickable digit.
#include "reference_picture.h"

#include "canvas.h"
#include "digit_bars.h"
#include "stroke_font.h"

namespace segcode::assets {
namespace {

constexpr Rgba kPaper{255, 255, 255};
constexpr Rgba kBarFill{242, 242, 242};
constexpr Rgba kOutline{64, 64, 64};
constexpr LabelStyle kLabel{12, 2, Rgba{0, 0, 0}};
constexpr double kOutlineWidth = 2;

char LetterOf(Bar bar) { return static_cast<char>('A' + static_cast<int>(bar)); }

}  // namespace

QImage DrawReference(int scale) {
  // Every length is given at scale 1; multiplying by 1 is exact, so the 1x picture does not
  // depend on the scale being there at all.
  const double s = scale;
  Canvas canvas(kReferenceWidth * scale, kReferenceHeight * scale, kPaper);
  const LabelStyle label{kLabel.height * s, kLabel.strokeWidth * s, kLabel.colour};
  const double outlineWidth = kOutlineWidth * s;

  // Bars 24 pixels thick leave room for a 12-pixel letter inside each one.
  const DigitFrame frame{22 * s, 100 * s, 20 * s, 81 * s, 142 * s, 24 * s, 3 * s};
  for (const Bar bar : kBars) {
    const std::vector<Point> outline = BarOutline(frame, bar, BarShape::Hexagon);
    const auto shape = [&outline](Point p) { return PolygonDistance(outline, p); };
    canvas.Fill(shape, kBarFill);
    canvas.StrokeEdge(shape, outlineWidth, kOutline);
    const char letter = LetterOf(bar);
    DrawLabel(canvas, std::string_view(&letter, 1), BarCentre(frame, bar), label);
  }

  // The decimal point sits at the lower right, its label just above it.
  const Point dot{128 * s, 146 * s};
  const double radius = 7 * s;
  const auto dotShape = [dot, radius](Point p) { return CircleDistance(dot, radius, p); };
  canvas.Fill(dotShape, kBarFill);
  canvas.StrokeEdge(dotShape, outlineWidth, kOutline);
  DrawLabel(canvas, "DP", {dot.x, dot.y - 21 * s}, label);
  return canvas.ToGrayscale8();
}

}  // namespace segcode::assets
