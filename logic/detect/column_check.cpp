// The columns kept while a board search places its digits.
#include "detect/column_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

namespace segcode {
namespace {

// The most bits a code and segments a digit have: 32-bit codes, sixteen segments and dp.
constexpr std::size_t kMostColumns = 32;

}  // namespace

// Members are initialised in the order the class declares them, so `readings_` is already filled
// when `segmentColumns_` takes its size from it.
ColumnCheck::ColumnCheck(std::vector<Reading> readings, const CodeShape& shape)
    : readings_(std::move(readings)),
      shape_(shape),
      bitColumns_(shape.bits, 0),
      segmentColumns_(readings_.size() * shape.segments, 0) {
  if (readings_.size() > 64 || shape.bits > kMostColumns || shape.segments > kMostColumns) {
    throw std::logic_error("a column check of more than 64 readings or 32 columns");
  }
  // One set bit per reading: three readings give 0b111. Sixty-four need their own case, since
  // shifting a 64-bit value by 64 is undefined.
  alive_ = readings_.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << readings_.size()) - 1;
}

bool ColumnCheck::Place(std::uint32_t code) {
  const std::size_t digit = steps_.size();
  const std::uint64_t bit = std::uint64_t{1} << digit;
  const std::uint32_t mask =
      shape_.bits >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << shape_.bits) - 1;
  placed_ |= bit;
  for (std::size_t b = 0; b < shape_.bits; ++b) {
    if (((code >> b) & 1U) != 0) {
      bitColumns_[b] |= bit;
    }
  }
  std::uint64_t alive = 0;
  for (std::size_t r = 0; r < readings_.size(); ++r) {
    // A dropped reading's columns are left as they are. It only comes back when the digit that
    // dropped it is taken back, and by then the later digits it missed are gone too.
    if (((alive_ >> r) & 1U) == 0) {
      continue;
    }
    const Reading& reading = readings_[r];
    std::uint32_t shape = reading.shapes[digit];
    // The colon's bit is the one more than the shape lights, taken for dp.
    const std::uint32_t lit = reading.polarity == Polarity::CommonAnode ? ~code & mask : code;
    const std::uint32_t dp = std::uint32_t{1} << shape_.dp;
    // With shape 0x06, which lights two segments, a code lighting three bits adds dp to this
    // digit's shape; one lighting two leaves it alone.
    if (reading.dpDigit == digit && (shape & dp) == 0 &&
        std::popcount(lit) == std::popcount(shape) + 1) {
      shape |= dp;
    }
    std::uint64_t* const columns = &segmentColumns_[r * shape_.segments];
    for (std::size_t s = 0; s < shape_.segments; ++s) {
      if (((shape >> s) & 1U) != 0) {
        columns[s] |= bit;
      }
    }
    if (Fits(r)) {
      alive |= std::uint64_t{1} << r;
    }
  }
  // The old set is saved before it is replaced, so a digit no reading fits is undone by `Unplace`
  // like any other.
  steps_.push_back(alive_);
  alive_ = alive;
  if (alive == 0) {
    Unplace();
    return false;
  }
  return true;
}

void ColumnCheck::Unplace() {
  alive_ = steps_.back();
  steps_.pop_back();
  // After the pop, the size is the index of the digit removed, so this clears just its bit in
  // every column.
  const std::uint64_t keep = ~(std::uint64_t{1} << steps_.size());
  placed_ &= keep;
  for (std::uint64_t& column : bitColumns_) {
    column &= keep;
  }
  for (std::uint64_t& column : segmentColumns_) {
    column &= keep;
  }
}

bool ColumnCheck::Fits(std::size_t reading) const {
  const bool anode = readings_[reading].polarity == Polarity::CommonAnode;
  // Unless every bit is wired, a column dark or lit for all placed digits is left out, since a bit
  // that drives nothing could look the same.
  const auto counts = [this](std::uint64_t column) {
    return shape_.everyBitWired || (column != 0 && column != placed_);
  };
  std::array<std::uint64_t, kMostColumns> bits{};
  std::array<std::uint64_t, kMostColumns> segments{};
  std::size_t nBits = 0;
  std::size_t nSegments = 0;
  for (std::size_t b = 0; b < shape_.bits; ++b) {
    // A common-anode code lights the bits it clears.
    const std::uint64_t column = anode ? placed_ & ~bitColumns_[b] : bitColumns_[b];
    if (counts(column)) {
      bits[nBits++] = column;
    }
  }
  const std::uint64_t* const columns = &segmentColumns_[reading * shape_.segments];
  for (std::size_t s = 0; s < shape_.segments; ++s) {
    if (counts(columns[s])) {
      segments[nSegments++] = columns[s];
    }
  }
  if (nBits != nSegments) {
    return false;
  }
  // Sorting makes the order of bits and segments irrelevant but keeps repeats: columns {1, 3, 3}
  // and {1, 1, 3} are equal in number yet don't pair up.
  std::sort(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(nBits));
  std::sort(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(nSegments));
  return std::equal(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(nBits),
                    segments.begin());
}

}  // namespace segcode
