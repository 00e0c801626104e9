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

QImage DrawReference() {
  Canvas canvas(kReferenceWidth, kReferenceHeight, kPaper);

  // Bars 24 pixels thick leave room for a 12-pixel letter inside each one.
  const DigitFrame frame{22, 100, 20, 81, 142, 24, 3};
  for (const Bar bar : kBars) {
    const std::vector<Point> outline = BarOutline(frame, bar, BarShape::Hexagon);
    const auto shape = [&outline](Point p) { return PolygonDistance(outline, p); };
    canvas.Fill(shape, kBarFill);
    canvas.StrokeEdge(shape, kOutlineWidth, kOutline);
    const char letter = LetterOf(bar);
    DrawLabel(canvas, std::string_view(&letter, 1), BarCentre(frame, bar), kLabel);
  }

  // The decimal point sits at the lower right, its label just above it.
  const Point dot{128, 146};
  const auto dotShape = [dot](Point p) { return CircleDistance(dot, 7, p); };
  canvas.Fill(dotShape, kBarFill);
  canvas.StrokeEdge(dotShape, kOutlineWidth, kOutline);
  DrawLabel(canvas, "DP", {dot.x, dot.y - 21}, kLabel);
  return canvas.ToGrayscale8();
}

}  // namespace segcode::assets
