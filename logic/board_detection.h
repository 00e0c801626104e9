// Finding how a board is laid out from the memory image a driver wrote for a known text: which
// byte each digit is, where the colon is, and the digits' wiring and polarity.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "expected.h"
#include "wiring.h"

namespace segcode {

/// One layout under which the image is exactly the text.
struct BoardFit {
  /// The byte of each digit, from the reader's left.
  std::vector<std::size_t> offsets;
  Wiring wiring;
  Polarity polarity = Polarity::CommonCathode;
  /// Where the text's colon lit: a bit of its own, or the dp of a digit (from 0).
  std::optional<BitPlace> colonBit;
  std::optional<std::size_t> colonDigit;
  /// The layout as a board (one byte a digit), with the colon after the digit the text put it.
  Board board;
};

/// Finds every one-byte-a-digit layout, wiring and polarity under which `image` shows `text`:
/// characters with a shape and at most one ":" (no points), the image's other bytes dark. Fails
/// when the text is not such a text or has too many digits alike to tell their bytes apart;
/// gives no fits when nothing fits, several when the text cannot decide.
Expected<std::vector<BoardFit>> DetectBoard(std::span<const std::uint8_t> image,
                                            std::string_view text);

}  // namespace segcode
