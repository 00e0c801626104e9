// The search both kinds of board detection start with: every way of giving a text's digits
// places in the image from their candidates, no byte to two digits, each digit's code kept only
// while some reading of the text can still have it, and all of it within a bound of work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "detect/column_check.h"

namespace segcode {

/// Complete assignments tried before a text is said to have too many digits alike to tell their
/// places apart.
inline constexpr std::size_t kMaxAssignments = 5040;

/// The work one detection may do, in digits placed (a complete assignment checked costs as much
/// as its digits' placing): enough for any text whose digits tell their places apart, and an
/// answer within a fraction of a second for any image.
inline constexpr std::size_t kSearchBudget = std::size_t{1} << 18;

/// Why an assignment stopped before trying every way.
enum class Stop : std::uint8_t {
  Done,        ///< every assignment was tried
  Enough,      ///< the check asked to stop
  Alike,       ///< kMaxAssignments complete ones were checked
  OverBudget,  ///< the budget ran out
};

/// Gives each digit in turn one of its candidate bytes, `width` bytes from there, none taken
/// twice.
struct PlaceAssignment {
  std::size_t width = 1;
  /// The first byte each digit may take, in the order tried.
  std::vector<std::vector<std::size_t>> candidates;
  /// The digits' bytes in the assignment being checked, and the bytes it takes.
  std::vector<std::size_t> chosen;
  std::vector<bool> taken;
  /// When set, a digit is placed only while some reading fits its code; the check knows, at a
  /// complete assignment, which readings fit all of them.
  std::optional<ColumnCheck> columns;
  /// The work left, shared with the detection's other searches.
  std::size_t* budget = nullptr;

  /// Calls check() for every complete assignment over an image of `bytes` bytes, until it returns
  /// false; `code(byte)` gives the code a digit at `byte` would have. Says why it stopped.
  template <typename Code, typename Check>
  Stop Assign(std::size_t bytes, const Code& code, Check&& check) {
    chosen.assign(candidates.size(), 0);
    taken.assign(bytes, false);
    assignments_ = 0;
    stop_ = Stop::Done;
    Step(0, code, check);
    return stop_;
  }

  /// Takes `cost` from the budget; false, and the search stops, when it runs out.
  bool Spend(std::size_t cost) {
    if (budget == nullptr) {
      return true;
    }
    if (*budget < cost) {
      *budget = 0;
      stop_ = Stop::OverBudget;
      return false;
    }
    *budget -= cost;
    return true;
  }

private:
  // False when the search is to stop.
  template <typename Code, typename Check>
  bool Step(std::size_t digit, const Code& code, Check& check) {
    if (digit == candidates.size()) {
      ++assignments_;
      if (!Spend(candidates.size())) {
        return false;
      }
      if (!check()) {
        stop_ = Stop::Enough;
        return false;
      }
      if (assignments_ >= kMaxAssignments) {
        stop_ = Stop::Alike;
        return false;
      }
      return stop_ == Stop::Done;
    }
    for (const std::size_t byte : candidates[digit]) {
      if (Taken(byte)) {
        continue;
      }
      if (!Spend(1)) {
        return false;
      }
      if (columns && !columns->Place(code(byte))) {
        continue;
      }
      Mark(byte, true);
      chosen[digit] = byte;
      const bool more = Step(digit + 1, code, check);
      Mark(byte, false);
      if (columns) {
        columns->Unplace();
      }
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
  Stop stop_ = Stop::Done;
};

}  // namespace segcode
