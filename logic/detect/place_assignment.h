// The search both kinds of board detection start with: every way of giving a text's digits
// places in the image from their candidates, no byte to two digits.
#pragma once

#include <cstddef>
#include <vector>

namespace segcode {

/// Complete assignments tried before a text is said to have too many digits alike to tell their
/// places apart.
inline constexpr std::size_t kMaxAssignments = 5040;

/// Gives each digit in turn one of its candidate bytes, `width` bytes from there, none taken
/// twice.
struct PlaceAssignment {
  std::size_t width = 1;
  /// The first byte each digit may take, in the order tried.
  std::vector<std::vector<std::size_t>> candidates;
  /// The digits' bytes in the assignment being checked, and the bytes it takes.
  std::vector<std::size_t> chosen;
  std::vector<bool> taken;

  /// Calls check() for every complete assignment over an image of `bytes` bytes; false when it
  /// stopped at kMaxAssignments.
  template <typename Check>
  bool Assign(std::size_t bytes, Check&& check) {
    chosen.assign(candidates.size(), 0);
    taken.assign(bytes, false);
    assignments_ = 0;
    return Step(0, check);
  }

private:
  template <typename Check>
  bool Step(std::size_t digit, Check& check) {
    if (digit == candidates.size()) {
      ++assignments_;
      check();
      return assignments_ < kMaxAssignments;
    }
    for (const std::size_t byte : candidates[digit]) {
      if (Taken(byte)) {
        continue;
      }
      Mark(byte, true);
      chosen[digit] = byte;
      const bool more = Step(digit + 1, check);
      Mark(byte, false);
      if (!more) {
        return false;
      }
    }
    return true;
  }

  [[nodiscard]] bool Taken(std::size_t byte) const {
    for (std::size_t i = 0; i < width; ++i) {
      if (taken[byte + i]) {
        return true;
      }
    }
    return false;
  }

  void Mark(std::size_t byte, bool state) {
    for (std::size_t i = 0; i < width; ++i) {
      taken[byte + i] = state;
    }
  }

  std::size_t assignments_ = 0;
};

}  // namespace segcode
