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

/// Columns of the digits placed so far: for each bit of the codes the digits whose codes light
/// it, and for each segment of each reading the digits whose shapes light it. A wiring gives
/// every lit segment a bit of its own with the same column, so a reading whose columns no longer
/// pair up can be dropped as soon as the digit that parts them is placed. Up to 64 digits and 64
/// readings.
class ColumnCheck {
public:
  /// `codeBits` bits a code, `segments` segments a digit, dp the segment `dp`. With
  /// `everyBitWired` every bit drives a segment and every segment a bit, as on seven segments;
  /// otherwise bits may drive nothing and segments no reading lights may have no bit, so only
  /// columns lit for some placed digits and dark for others must pair up.
  ColumnCheck(std::vector<Reading> readings, std::size_t codeBits, std::size_t segments,
              std::size_t dp, bool everyBitWired);

  /// Places `digit` with `code`, the bits as the image holds them; false, placing nothing, when
  /// no reading fits any more.
  bool Place(std::size_t digit, std::uint32_t code);
  /// Takes back the digit placed last.
  void Unplace();

  /// The readings that fit every digit placed, bit r for reading r.
  [[nodiscard]] std::uint64_t Alive() const { return alive_; }
  [[nodiscard]] const std::vector<Reading>& readings() const { return readings_; }

private:
  [[nodiscard]] bool Fits(std::size_t reading) const;

  std::vector<Reading> readings_;
  std::size_t codeBits_;
  std::size_t segments_;
  std::size_t dp_;
  bool everyBitWired_;
  std::uint64_t placed_ = 0;
  std::uint64_t alive_ = 0;
  // The digits' columns of each bit, and of each reading's segments, segments_ a reading.
  std::vector<std::uint64_t> bitColumns_;
  std::vector<std::uint64_t> segmentColumns_;
  // What each Place() changed, to be taken back.
  struct Step {
    std::size_t digit;
    std::uint64_t alive;
  };
  std::vector<Step> steps_;
};

}  // namespace segcode
