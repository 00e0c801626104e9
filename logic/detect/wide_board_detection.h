// Finding how a board of fourteen- or sixteen-segment digits is laid out from the memory image a
// driver wrote for a known text: which two bytes each digit is, its wiring, polarity and font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "digit/digit_wiring.h"
#include "digit/mounting.h"
#include "digit/segment.h"
#include "expected.h"
#include "font/digit_font.h"

namespace segcode {

/// One layout under which the image is exactly the text.
struct WideBoardFit {
  /// The first byte of each digit's little-endian word, in the board's own order: from the
  /// reader's left, unless the mounting turns the digits round.
  std::vector<std::size_t> offsets;
  DigitWiring wiring;
  Polarity polarity = Polarity::CommonCathode;
  /// The font's name, as DigitFont::Named takes it.
  std::string_view font;
  /// How the board is mounted: turned upside down, seen in a mirror, or both.
  Mounting mounting;
  /// The layout as a board of two-byte digits of the fonts' kind.
  Board board;
};

/// All the fits, and how many there are when more than the listed.
struct WideBoardDetection {
  std::vector<WideBoardFit> fits;
  std::size_t fitCount = 0;
  /// False when the search stopped at its bound of work before it had tried every layout:
  /// fitCount is then the fits found so far.
  bool complete = true;
};

/// Finds every layout of two bytes a digit, little-endian, with the wiring (of at most 16 bits),
/// polarity, font among `fonts` (all of one kind, at least one) and mounting under which `image`
/// shows `text`: printable ASCII characters that light some segment (no spaces or points), the
/// image's other bytes 0. The text lights no dp, so a fit's wiring has none, unless `known` is
/// given: then only that wiring fits, dp and all. A board turned or seen in a mirror is the same
/// board as a plain one with its segments' bits exchanged; of such layouts the one with the known
/// wiring, a preset's, or else the plain mounting stands for all. Fails when the text is not such
/// a text or has too many digits alike to tell their bytes apart. Any image is answered within
/// kSearchBudget steps.
Expected<WideBoardDetection> DetectWideBoard(
    std::span<const std::uint8_t> image, std::string_view text, std::span<const DigitFont> fonts,
    const std::optional<DigitWiring>& known = std::nullopt);

}  // namespace segcode
