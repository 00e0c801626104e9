// Each segment lights fixed cells of a 5 by 5 grid; the sixth column is the gap to the next digit.
#include "digit/segment_art.h"

namespace segcode {
namespace {

struct Cell {
  std::uint8_t row;
  std::uint8_t column;
  char mark;
};

// The cells each segment lights, by index of its kind; up to three cells.
struct Stroke {
  std::array<Cell, 3> cells;
  std::uint8_t count;
};

constexpr Stroke Bar(std::uint8_t row) {
  return {{{{row, 1, '-'}, {row, 2, '-'}, {row, 3, '-'}}}, 3};
}
constexpr Stroke LeftHalf(std::uint8_t row) { return {{{{row, 1, '-'}, {row, 2, '-'}}}, 2}; }
constexpr Stroke RightHalf(std::uint8_t row) { return {{{{row, 2, '-'}, {row, 3, '-'}}}, 2}; }
constexpr Stroke One(std::uint8_t row, std::uint8_t column, char mark) {
  return {{{{row, column, mark}}}, 1};
}

constexpr Stroke kDp = One(4, 5, '.');

constexpr std::array<Stroke, 8> kSeven{Bar(0),         One(1, 4, '|'), One(3, 4, '|'), Bar(4),
                                       One(3, 0, '|'), One(1, 0, '|'), Bar(2),         kDp};
// Shared by fourteen and sixteen segments from g1 on.
constexpr std::array<Stroke, 8> kMiddle{LeftHalf(2),    RightHalf(2),   One(1, 1, '\\'),
                                        One(1, 2, '|'), One(1, 3, '/'), One(3, 1, '/'),
                                        One(3, 2, '|'), One(3, 3, '\\')};

Stroke StrokeOf(DigitKind kind, std::size_t index) {
  if (kind == DigitKind::Seven) {
    return kSeven[index];
  }
  if (index == DpIndex(kind)) {
    return kDp;
  }
  if (kind == DigitKind::Fourteen) {
    constexpr std::array<Stroke, 6> kOuter{Bar(0), One(1, 4, '|'), One(3, 4, '|'),
                                           Bar(4), One(3, 0, '|'), One(1, 0, '|')};
    return index < kOuter.size() ? kOuter[index] : kMiddle[index - kOuter.size()];
  }
  constexpr std::array<Stroke, 8> kOuter{LeftHalf(0), RightHalf(0), One(1, 4, '|'), One(3, 4, '|'),
                                         LeftHalf(4), RightHalf(4), One(3, 0, '|'), One(1, 0, '|')};
  return index < kOuter.size() ? kOuter[index] : kMiddle[index - kOuter.size()];
}

}  // namespace

std::array<std::string, kArtRows> DigitArt(DigitKind kind, WideMask lit, const Mounting& mounting) {
  std::array<std::string, kArtRows> rows;
  rows.fill(std::string(kArtColumns, ' '));
  for (std::size_t i = 0; i < SegmentCount(kind); ++i) {
    if (((lit >> i) & 1U) == 0) {
      continue;
    }
    Stroke stroke = StrokeOf(kind, i);
    if (i == DpIndex(kind)) {
      // The bars leave the corners free: the point goes to the corner the reader sees it in.
      const bool left = mounting.rotated != mounting.mirrored;
      stroke.cells[0].row = mounting.rotated ? 0 : 4;
      stroke.cells[0].column = left ? 0 : 5;
    }
    for (std::size_t c = 0; c < stroke.count; ++c) {
      const Cell& cell = stroke.cells[c];
      rows[cell.row][cell.column] = cell.mark;
    }
  }
  return rows;
}

std::string ArtOf(DigitKind kind, std::span<const WideMask> digits, const Mounting& mounting) {
  std::array<std::string, kArtRows> lines;
  for (const WideMask digit : digits) {
    const auto rows = DigitArt(kind, digit, mounting);
    for (std::size_t r = 0; r < kArtRows; ++r) {
      lines[r] += rows[r];
    }
  }
  std::string text;
  for (std::string& line : lines) {
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace segcode
