// Finding how a board is laid out from the memory image a driver wrote for a known text: which
// byte each digit is, where the colon is, and the digits' wiring and polarity.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "digit/wiring.h"
#include "expected.h"

namespace segcode {

/// One layout under which the image is exactly the text.
struct BoardFit {
  /// The byte of each digit, from the reader's left; on a transposed board its bit.
  std::vector<std::size_t> offsets;
  Wiring wiring;
  Polarity polarity = Polarity::CommonCathode;
  /// Where the text's colon lit: a bit of its own, or the dp of a digit (from 0).
  std::optional<BitPlace> colonBit;
  std::optional<std::size_t> colonDigit;
  /// The layout as a board, with the colon after the digit the text put it.
  Board board;
};

/// Finds every layout, wiring and polarity under which `image` shows `text`: characters with a
/// shape and at most one ":" (no points), the image's other bytes dark. Two kinds of layout are
/// tried, and the image's bits decide between them: a byte a digit, and transposed (a byte a
/// code bit, a bit a digit), where a row of the image lights the digits that light its segment.
/// A transposed board's wiring is `known` or the default, since any other is the same board with
/// its segment bytes exchanged. The text does not light the decimal point, so its byte is the one
/// that continues the spacing of the segments' bytes, when one does. Fails when the text is not
/// such a text or has too many digits alike to tell their places apart; gives no fits when
/// nothing fits, several (up to kMaxBoardFits of each kind of layout) when the text cannot decide.
Expected<std::vector<BoardFit>> DetectBoard(std::span<const std::uint8_t> image,
                                            std::string_view text,
                                            const std::optional<Wiring>& known = std::nullopt);

/// The most fits DetectBoard gives of each kind of layout; more are as ambiguous as these.
inline constexpr std::size_t kMaxBoardFits = 64;

}  // namespace segcode
