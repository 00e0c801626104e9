// Text for a board split into its digits: a point lights the dp of the digit before it, as the
// digit commands do, and a ":" marks the colon after the digit before it. Streams: the text may
// come in pieces split anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "digit/wiring.h"
#include "expected.h"
#include "font/font.h"
#include "text/utf8_decoder.h"

namespace segcode {

/// One digit of a board's text.
///
/// Trivial, so that a vector of them grows by clearing memory rather than cell by cell; `{}` is
/// a blank digit.
struct BoardCell {
  /// The segments lit, dp included, as the reader sees them.
  SegmentMask lit;
  /// True when a ":" follows the digit.
  bool colon;

  constexpr bool operator==(const BoardCell&) const = default;
};

/// Splits UTF-8 text into board cells. Line ends count as spaces' absence: "\n" and "\r" are
/// skipped, so a file's last line end adds nothing.
class BoardText {
public:
  explicit BoardText(const Font& font);

  /// Splits the next piece, appending the cells that are complete to `cells`; the last digit is
  /// held back until the next character shows whether a point or colon follows. Returns false at
  /// the first error (see error()).
  bool Feed(std::string_view bytes, std::vector<BoardCell>& cells);
  /// Feed() into room for bytes.size() cells at `out`; returns the end of the cells written, or
  /// nothing at an error.
  std::optional<BoardCell*> FeedInto(std::string_view bytes, BoardCell* out);
  /// Hands over the held-back digit. Returns false when the text stops inside a UTF-8 sequence.
  bool Finish(std::vector<BoardCell>& cells);

  /// Why Feed() or Finish() returned false, naming the character and its place (from 1).
  [[nodiscard]] const std::string& error() const { return error_; }

private:
  bool Character(char32_t c, BoardCell*& out);

  const Font* font_;
  // A class for every byte value: the shape, or what else it is; bytes from 0x80 are kNone.
  std::array<std::uint8_t, 256> ascii_{};
  Utf8Decoder utf8_;
  BoardCell pending_{};
  bool hasPending_ = false;
  // Whether the pending digit already has its point.
  bool pendingPoint_ = false;
  std::uint64_t characters_ = 0;
  // The bytes fed, and where the UTF-8 sequence being read started, for the error.
  std::uint64_t offset_ = 0;
  std::uint8_t sequenceStart_ = 0;
  std::uint64_t sequenceOffset_ = 0;
  std::string error_;
};

/// The cells of a whole text, or the error that stops it.
Expected<std::vector<BoardCell>> BoardCells(std::string_view text, const Font& font);

}  // namespace segcode
