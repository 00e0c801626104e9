// What both kinds of board detection do with the mountings: a board turned upside down or seen in
// a mirror is searched as the reader's text in the board's order, and a layout found under one
// mounting is the same board as one under another with its segments' bits exchanged, so the fits
// are grouped by where they put each segment the reader sees, and the plainest stands for each.
// A turned or mirrored layout that no plain one writes the same way is an answer only when no
// plain layout fits at all: the text leaves dp unlit, and a colon of its own could then as well
// be the dp of the digit after it on a turned board.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "board/board.h"
#include "digit/mounting.h"

namespace segcode {

/// The mountings a board is searched in, the plain one first: turned, seen in a mirror, both.
inline constexpr std::array<Mounting, 4> kBoardMountings{{Mounting{}, Mounting{true, false, false},
                                                          Mounting{false, true, false},
                                                          Mounting{true, true, false}}};

/// The reader's digits from the left in the board's order under `mounting`.
template <typename T>
std::vector<T> BoardOrder(std::span<const T> reader, const Mounting& mounting) {
  std::vector<T> board(reader.begin(), reader.end());
  if (ReversesDigits(mounting)) {
    std::reverse(board.begin(), board.end());
  }
  return board;
}

/// Where each segment (of SegmentCount(kind)) of each digit the reader sees lands in the image,
/// as byte * 8 + bit, or -1 for a segment with no bit: fits with the same places write the same
/// image for every text. `bitOf(segment)` is the wiring's bit of a segment, if it has one.
template <typename BitOf>
std::vector<std::int64_t> SegmentPlaces(const Board& board, DigitKind kind,
                                        const Mounting& mounting, const BitOf& bitOf) {
  const std::size_t digits = board.Digits();
  const bool reversed = ReversesDigits(mounting);
  std::vector<std::int64_t> places;
  places.reserve(digits * SegmentCount(kind));
  for (std::size_t r = 0; r < digits; ++r) {
    const std::size_t d = reversed ? digits - 1 - r : r;
    for (std::size_t s = 0; s < SegmentCount(kind); ++s) {
      const DigitMask lit = Mounted(kind, DigitMask{1} << s, mounting);
      const std::optional<std::size_t> bit = bitOf(static_cast<std::size_t>(std::countr_zero(lit)));
      if (!bit) {
        places.push_back(-1);
        continue;
      }
      const BitPlace place = board.PlaceOf(d, *bit);
      places.push_back(static_cast<std::int64_t>(place.byte * 8 + place.bit));
    }
  }
  return places;
}

/// The fits of every mounting, one for each way of writing the image: of the fits that put every
/// segment in the same place, the one of the lowest rank (the first of those) stands for them.
/// The plain mounting's fits are to be added first.
template <typename Fit>
class FitGroups {
public:
  /// At most `most` groups.
  explicit FitGroups(std::size_t most) : most_(most) {}

  /// Adds `fit`, found with the plain mounting or not, with its places and rank; false when it
  /// would be a group past the most.
  bool Add(Fit fit, std::vector<std::int64_t> places, int rank, bool plain) {
    for (Group& group : groups_) {
      if (group.places == places) {
        if (rank < group.rank) {
          group.fit = std::move(fit);
          group.rank = rank;
        }
        return true;
      }
    }
    if (!plain && plain_) {
      return true;
    }
    if (groups_.size() == most_) {
      return false;
    }
    plain_ = plain_ || plain;
    groups_.push_back({std::move(fit), std::move(places), rank});
    return true;
  }

  [[nodiscard]] bool Full() const { return groups_.size() == most_; }
  /// Whether a plain layout fits.
  [[nodiscard]] bool Plain() const { return plain_; }

  /// The fit that stands for each group, in the order the groups were found.
  [[nodiscard]] std::vector<Fit> Fits() const {
    std::vector<Fit> fits;
    for (const Group& group : groups_) {
      fits.push_back(group.fit);
    }
    return fits;
  }

private:
  struct Group {
    Fit fit;
    std::vector<std::int64_t> places;
    int rank;
  };
  bool plain_ = false;
  std::size_t most_;
  std::vector<Group> groups_;
};

}  // namespace segcode
