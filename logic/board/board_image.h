// What the writers of seven-segment and of wide boards share: a bit of an image, the placing of a
// text's cells on the board, an image from a text's cells, and the frames of a marquee on a board
// whose digits are whole codes side by side in reader order.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/frame_writer.h"
#include "expected.h"

namespace segcode {

/// Lights (`on`) or darkens one bit of a board image.
inline void SetBit(std::uint8_t* image, const BitPlace& place, bool on) {
  const auto mask = static_cast<std::uint8_t>(1U << place.bit);
  image[place.byte] =
      static_cast<std::uint8_t>(on ? image[place.byte] | mask : image[place.byte] & ~mask);
}

/// Whether LED `led` (from 0) is lit in `leds`, a bit an LED; LEDs past the 64th stay dark.
inline bool LedLit(std::uint64_t leds, std::size_t led) {
  return led < 64 && ((leds >> led) & 1U) != 0;
}

/// The cells of `text` on a board of `digits` digits, aligned as `align` says and `blank` around
/// it; an error when the text has more digits than the board.
template <typename Cell>
Expected<std::vector<Cell>> PlaceCells(std::span<const Cell> text, std::size_t digits, Align align,
                                       const Cell& blank) {
  if (text.size() > digits) {
    return Expected<std::vector<Cell>>::Failure("the text has " + std::to_string(text.size()) +
                                                " digits, the board " + std::to_string(digits));
  }
  const std::size_t start = align == Align::Left ? 0 : digits - text.size();
  std::vector<Cell> cells(digits, blank);
  std::copy(text.begin(), text.end(), cells.begin() + static_cast<std::ptrdiff_t>(start));
  return cells;
}

/// The image a writer makes of a text's `cells` (or their error) placed with its Place().
template <typename Writer, typename Cell>
Expected<std::vector<std::uint8_t>> ImageOf(const Writer& writer,
                                            const Expected<std::vector<Cell>>& cells, Align align) {
  using Failure = Expected<std::vector<std::uint8_t>>;
  if (!cells) {
    return Failure::Failure(cells.error());
  }
  const auto placed = writer.Place(*cells, align);
  if (!placed) {
    return Failure::Failure(placed.error());
  }
  std::vector<std::uint8_t> image(writer.Bytes());
  writer.Write(*placed, image.data());
  return image;
}

/// Writes `frames` frames of kDigits codes of kWidth bytes each (little-endian) into `images`, a
/// frame every `stride` bytes (at least the codes' bytes; what follows them is left as it is):
/// frame f is the codes of cells f to f + kDigits - 1, `codeOf(i)` giving cell i's. The window is
/// kept in a word that shifts one code in per frame, so each cell's code is looked up once and
/// each frame is a single store. Returns false, writing nothing, where the processor does not
/// store a word's low byte first.
template <std::size_t kDigits, std::size_t kWidth, typename CodeOf>
bool CopyWindowsOf(std::size_t frames, const CodeOf& codeOf, std::uint8_t* images,
                   std::size_t stride = kDigits * kWidth) {
  static_assert(kDigits * kWidth <= sizeof(std::uint64_t) && kDigits > 1);
  if constexpr (std::endian::native != std::endian::little) {
    return false;
  } else {
    constexpr unsigned kShift = 8 * kWidth;
    constexpr unsigned kTop = kShift * (kDigits - 1);
    constexpr std::size_t kBytes = kDigits * kWidth;
    std::uint64_t window = 0;
    for (std::size_t i = 0; i + 1 < kDigits; ++i) {
      window = (window >> kShift) | (std::uint64_t{codeOf(i)} << kTop);
    }
    for (std::size_t f = 0; f < frames; ++f) {
      window = (window >> kShift) | (std::uint64_t{codeOf(f + kDigits - 1)} << kTop);
      std::memcpy(images + f * stride, &window, kBytes);
    }
    return true;
  }
}

}  // namespace segcode
