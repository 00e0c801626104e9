// A wider digit's segments each light fixed cells of a 5 by 5 grid; the sixth column is the gap to
// the next digit. A seven-segment digit's fit in three rows of four columns.
#include "digit/segment_art.h"

#include <cstdint>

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

constexpr std::size_t kGridColumns = 6;

constexpr Stroke Bar(std::uint8_t row) {
  return {{{{row, 1, '-'}, {row, 2, '-'}, {row, 3, '-'}}}, 3};
}
constexpr Stroke LeftHalf(std::uint8_t row) { return {{{{row, 1, '-'}, {row, 2, '-'}}}, 2}; }
constexpr Stroke RightHalf(std::uint8_t row) { return {{{{row, 2, '-'}, {row, 3, '-'}}}, 2}; }
constexpr Stroke One(std::uint8_t row, std::uint8_t column, char mark) {
  return {{{{row, column, mark}}}, 1};
}

constexpr Stroke kDp = One(4, 5, '.');

// Shared by fourteen and sixteen segments from g1 on.
constexpr std::array<Stroke, 8> kMiddle{LeftHalf(2),    RightHalf(2),   One(1, 1, '\\'),
                                        One(1, 2, '|'), One(1, 3, '/'), One(3, 1, '/'),
                                        One(3, 2, '|'), One(3, 3, '\\')};

Stroke StrokeOf(DigitKind kind, std::size_t index) {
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

// Row `row` of a wider digit's grid.
std::array<char, kGridColumns> GridRow(DigitKind kind, DigitMask lit, const Mounting& mounting,
                                       std::size_t row) {
  std::array<char, kGridColumns> cells{};
  cells.fill(' ');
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
      if (stroke.cells[c].row == row) {
        cells[stroke.cells[c].column] = stroke.cells[c].mark;
      }
    }
  }
  return cells;
}

}  // namespace

ArtRow::ArtRow(std::string& out, DigitKind kind, std::size_t row, const Mounting& mounting,
               bool firstHasPoint)
    : out_(out),
      kind_(kind),
      row_(row),
      mounting_(mounting),
      top_(mounting.rotated),
      left_(mounting.rotated != mounting.mirrored) {
  if (kind == DigitKind::Seven && left_ && !top_ && firstHasPoint) {
    Put(' ');
  }
}

void ArtRow::Add(DigitMask lit) {
  if (kind_ == DigitKind::Seven) {
    AddSeven(lit);
    return;
  }
  for (const char c : GridRow(kind_, lit, mounting_, row_)) {
    Put(c);
  }
}

void ArtRow::AddSeven(DigitMask lit) {
  using S = Segment;
  const auto mark = [lit](S segment, char c) {
    return IsLit(static_cast<SegmentMask>(lit), segment) ? c : ' ';
  };
  if (row_ == 0) {
    Put(left_ && top_ ? mark(S::Dp, '.') : ' ');
    Put(mark(S::A, '_'));
    Put(' ');
    Put(!left_ && top_ ? mark(S::Dp, '.') : ' ');
  } else if (row_ == 1) {
    Put(mark(S::F, '|'));
    Put(mark(S::G, '_'));
    Put(mark(S::B, '|'));
    Put(' ');
  } else {
    // The point takes the gap before the digit, which is always still a space.
    if (left_ && !top_ && IsLit(static_cast<SegmentMask>(lit), S::Dp) && spaces_ > 0) {
      --spaces_;
      Put('.');
    }
    Put(mark(S::E, '|'));
    Put(mark(S::D, '_'));
    Put(mark(S::C, '|'));
    Put(!left_ && !top_ ? mark(S::Dp, '.') : ' ');
  }
}

void ArtRow::End() {
  spaces_ = 0;
  out_ += '\n';
}

void ArtRow::Put(char c) {
  if (c == ' ') {
    ++spaces_;
    return;
  }
  out_.append(spaces_, ' ');
  spaces_ = 0;
  out_ += c;
}

std::string ArtOf(DigitKind kind, std::span<const DigitMask> digits, const Mounting& mounting) {
  std::string text;
  const bool firstHasPoint = !digits.empty() && ((digits[0] >> DpIndex(kind)) & 1U) != 0;
  for (std::size_t row = 0; row < ArtRows(kind); ++row) {
    ArtRow line(text, kind, row, mounting, firstHasPoint);
    for (const DigitMask lit : digits) {
      line.Add(lit);
    }
    line.End();
  }
  return text;
}

}  // namespace segcode
