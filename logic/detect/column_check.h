// The test a board search makes at each digit it places: whether the codes placed so far can still
// be the shapes of some reading of the text under any wiring at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "digit/segment.h"

namespace segcode {

/// One way the board's digits may be drawn: the segments each digit (in the board's order) lights
/// and the polarity.
struct Reading {
  std::vector<std::uint32_t> shapes;
  Polarity polarity = Polarity::CommonCathode;
  /// The digit whose code may light segment `dp` besides its shape: the colon on its dp.
  std::optional<std::size_t> dpDigit;
};

/// The codes and digits a check is for: `bits` bits a code, `segments` segments a digit, dp the
/// segment `dp`. With `everyBitWired` every bit drives a segment and every segment a bit, as on
/// seven segments; otherwise bits may drive nothing and segments no reading lights may have no
/// bit, so only columns lit for some placed digits and dark for others must pair up.
struct CodeShape {
  std::size_t bits = 8;
  std::size_t segments = 8;
  std::size_t dp = 7;
  bool everyBitWired = true;
};

/// Columns of the digits placed so far: for each bit of the codes the digits whose codes light
/// it, and for each segment of each reading the digits whose shapes light it. A wiring gives
/// every lit segment a bit of its own with the same column, so a reading whose columns no longer
/// pair up can be dropped as soon as the digit that parts them is placed. Up to 64 digits and 64
/// readings.
class ColumnCheck {
public:
  ColumnCheck(std::vector<Reading> readings, const CodeShape& shape);

  /// Places the next digit, the first one first, with `code`, the bits as the image holds them;
  /// false, placing nothing, when no reading fits any more.
  bool Place(std::uint32_t code);
  /// Takes back the digit placed last.
  void Unplace();

  /// The readings that fit every digit placed, bit r for reading r.
  [[nodiscard]] std::uint64_t Alive() const { return alive_; }
  [[nodiscard]] const std::vector<Reading>& readings() const { return readings_; }

private:
  [[nodiscard]] bool Fits(std::size_t reading) const;

  std::vector<Reading> readings_;
  CodeShape shape_;
  std::uint64_t placed_ = 0;
  std::uint64_t alive_ = 0;
  // The digits' columns of each bit, and of each reading's segments, segments_ a reading.
  std::vector<std::uint64_t> bitColumns_;
  std::vector<std::uint64_t> segmentColumns_;
  // The readings alive before each digit placed, to be taken back.
  std::vector<std::uint64_t> steps_;
};

}  // namespace segcode
