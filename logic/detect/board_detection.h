// Finding how a board is laid out from the memory image a driver wrote for a known text: which
// byte each digit is, where the colon is, the digits' wiring and polarity, the font and how the
// board is mounted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "digit/mounting.h"
#include "digit/wiring.h"
#include "expected.h"
#include "font/font.h"

namespace segcode {

/// One layout under which the image is exactly the text.
struct BoardFit {
  /// The byte of each digit (on a transposed board its bit) in the board's own order: from the
  /// reader's left, unless the mounting turns the digits round.
  std::vector<std::size_t> offsets;
  Wiring wiring;
  Polarity polarity = Polarity::CommonCathode;
  /// Where the text's colon lit: a bit of its own, or the dp of a digit (from 0).
  std::optional<BitPlace> colonBit;
  std::optional<std::size_t> colonDigit;
  /// How the board is mounted: turned upside down, seen in a mirror, or both.
  Mounting mounting;
  /// The place among the fonts given of the one the text is drawn in.
  std::size_t font = 0;
  /// The layout as a board, with the colon after the digit the text put it.
  Board board;
};

/// The layouts that fit, and whether they are all of them.
struct BoardDetection {
  std::vector<BoardFit> fits;
  /// False when the search stopped before it had tried every layout, at kMaxBoardFits fits or at
  /// its bound of work: more may fit.
  bool complete = true;
};

/// Finds every layout, wiring, polarity, font among `fonts` (by default our own) and mounting
/// under which `image` shows `text`: characters with a shape and at most one ":" (no points), the
/// image's other bytes dark. Two kinds of layout are tried, and the image's bits decide between
/// them: a byte a digit, and transposed (a byte a code bit, a bit a digit), where a row of the
/// image lights the digits that light its segment. A transposed board's wiring is `known` or the
/// default, since any other is the same board with its segment bytes exchanged. The text does not
/// light the decimal point, so its byte is the one that continues the spacing of the segments'
/// bytes, when one does. A board turned or seen in a mirror is the same board as a plain one with
/// its segments' bits exchanged: of such layouts the one with the known wiring, a preset's, or
/// else the plain mounting stands for all. Fails when the text is not such a text or has too many
/// digits alike to tell their places apart; gives no fits when nothing fits, several (up to
/// kMaxBoardFits) when the text cannot decide. Any image is answered within kSearchBudget steps.
Expected<BoardDetection> DetectBoard(std::span<const std::uint8_t> image, std::string_view text,
                                     const std::optional<Wiring>& known = std::nullopt,
                                     std::span<const Font> fonts = {});

/// The most fits DetectBoard gives; more are as ambiguous as these.
inline constexpr std::size_t kMaxBoardFits = 64;

}  // namespace segcode
