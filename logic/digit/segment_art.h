// Digits drawn as text, so a code can be checked by eye: a seven-segment digit in three rows of
// "_", "|" and ".", the wider kinds in five rows that have room for their diagonals.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "digit/digit_kind.h"
#include "digit/mounting.h"

namespace segcode {

/// Rows of text a digit of `kind` takes: 3 for seven segments, 5 for the others.
constexpr std::size_t ArtRows(DigitKind kind) { return kind == DigitKind::Seven ? 3 : 5; }
/// Columns of text a digit of `kind` takes, the gap to the next digit included.
constexpr std::size_t ArtColumns(DigitKind kind) { return kind == DigitKind::Seven ? 4 : 6; }
/// Columns of `digits` digits side by side, a column for a point before the first included.
constexpr std::size_t ArtWidth(DigitKind kind, std::size_t digits) {
  return digits * ArtColumns(kind) + (kind == DigitKind::Seven ? 1 : 0);
}

/// One row of digits drawn side by side, a digit at a time, for digits too many to hold: Add()
/// each digit in the order the reader sees them, then End(). Trailing spaces are left out.
///
/// Seven segments: "_" for a, g and d, "|" for the verticals, "." for dp; each digit takes four
/// columns, the last a gap to its right, and a point to the left of a digit goes into the gap of
/// the digit before it, or into a column of its own before the first. The wider kinds: a 5 by 5
/// grid and a gap, bars as "-", the verticals as "|", the diagonals as "/" and "\", a split bar's
/// halves each the middle column and their own side's. On a mounted display dp is drawn where the
/// reader sees it: top left when turned, bottom left in a mirror, top right with both.
class ArtRow {
public:
  /// Row `row` (from 0) of digits of `kind`; `firstHasPoint` says whether the first digit lights
  /// dp.
  ArtRow(std::string& out, DigitKind kind, std::size_t row, const Mounting& mounting,
         bool firstHasPoint);
  void Add(DigitMask lit);
  /// Ends the row with a line feed.
  void End();

private:
  void AddSeven(DigitMask lit);
  void Put(char c);

  std::string& out_;
  DigitKind kind_;
  std::size_t row_;
  Mounting mounting_;
  bool top_;
  bool left_;
  // Spaces not written yet: a row ends without them.
  std::size_t spaces_ = 0;
};

/// The digits side by side, each row ending in "\n", trailing spaces left out.
std::string ArtOf(DigitKind kind, std::span<const DigitMask> digits, const Mounting& mounting = {});

}  // namespace segcode
