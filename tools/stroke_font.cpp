// The stroke table of the label letters and the code that sets them.
#include "stroke_font.h"

#include <algorithm>
#include <span>
#include <vector>

namespace segcode::assets {
namespace {

// Letters are drawn on a grid 4 units wide and 6 high, y down. A point at kBreak ends one
// polyline and starts the next; curves are cut to 45-degree corners, which read well at the
// small sizes the labels have.
constexpr double kGlyphWidth = 4;
constexpr double kGlyphHeight = 6;
constexpr double kLetterGap = 1.5;
constexpr Point kBreak{-1, -1};

constexpr Point kA[] = {{0, 6}, {2, 0}, {4, 6}, kBreak, {0.7, 4}, {3.3, 4}};
constexpr Point kB[] = {{0, 3}, {2.9, 3}, {3.7, 2.2}, {3.7, 0.8}, {2.9, 0}, {0, 0},
                        {0, 6}, {3.1, 6}, {4, 5.1},   {4, 3.9},   {3.1, 3}};
constexpr Point kC[] = {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}};
constexpr Point kD[] = {{0, 0}, {2.4, 0}, {4, 1.6}, {4, 4.4}, {2.4, 6}, {0, 6}, {0, 0}};
constexpr Point kE[] = {{4, 0}, {0, 0}, {0, 6}, {4, 6}, kBreak, {0, 3}, {3, 3}};
constexpr Point kF[] = {{4, 0}, {0, 0}, {0, 6}, kBreak, {0, 3}, {3, 3}};
constexpr Point kG[] = {{4, 1}, {3, 0}, {1, 0}, {0, 1},   {0, 5},
                        {1, 6}, {3, 6}, {4, 5}, {4, 3.4}, {2.2, 3.4}};
constexpr Point kP[] = {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2.4}, {3, 3.4}, {0, 3.4}};

struct Glyph {
  char letter;
  std::span<const Point> strokes;
};

constexpr Glyph kGlyphs[] = {{'A', kA}, {'B', kB}, {'C', kC}, {'D', kD},
                             {'E', kE}, {'F', kF}, {'G', kG}, {'P', kP}};

std::span<const Point> StrokesOf(char letter) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.letter == letter) {
      return glyph.strokes;
    }
  }
  return {};
}

bool IsBreak(Point p) { return p.x == kBreak.x && p.y == kBreak.y; }

}  // namespace

double LabelWidth(std::string_view text, double height) {
  if (text.empty()) {
    return 0;
  }
  const double unit = height / kGlyphHeight;
  const auto letters = static_cast<double>(text.size());
  return unit * (kGlyphWidth * letters + kLetterGap * (letters - 1));
}

void DrawLabel(Canvas& canvas, std::string_view text, Point centre, const LabelStyle& style) {
  const double unit = style.height / kGlyphHeight;
  const double left = centre.x - LabelWidth(text, style.height) / 2;
  const double top = centre.y - style.height / 2;
  // All the letters' polylines in pixels, painted as one shape so that crossing strokes
  // do not blend twice and come out darker where they meet.
  std::vector<std::vector<Point>> lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const double originX = left + unit * (kGlyphWidth + kLetterGap) * static_cast<double>(i);
    lines.emplace_back();
    for (const Point p : StrokesOf(text[i])) {
      if (IsBreak(p)) {
        lines.emplace_back();
        continue;
      }
      lines.back().push_back({originX + p.x * unit, top + p.y * unit});
    }
  }
  const double half = style.strokeWidth / 2;
  canvas.Fill(
      [&lines, half](Point p) {
        double best = 1e9;
        for (const std::vector<Point>& line : lines) {
          if (!line.empty()) {
            best = std::min(best, PolylineDistance(line, p));
          }
        }
        return best - half;
      },
      style.colour);
}

}  // namespace segcode::assets
