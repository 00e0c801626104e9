// The frames of a marquee on a board whose digits are whole codes side by side in reader order:
// shared by the writers of seven-segment and of wide boards.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace segcode {

/// Writes `frames` frames of kDigits codes of kWidth bytes each (little-endian) into `images`:
/// frame f is the codes of cells f to f + kDigits - 1, `codeOf(i)` giving cell i's. The window is
/// kept in a word that shifts one code in per frame, so each cell's code is looked up once and
/// each frame is a single store. Returns false, writing nothing, where the processor does not
/// store a word's low byte first.
template <std::size_t kDigits, std::size_t kWidth, typename CodeOf>
bool CopyWindowsOf(std::size_t frames, const CodeOf& codeOf, std::uint8_t* images) {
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
      std::memcpy(images + f * kBytes, &window, kBytes);
    }
    return true;
  }
}

}  // namespace segcode
