// The character map Linux's fourteen-segment displays take through their map_seg14 file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "digit/mounting.h"
#include "expected.h"
#include "font/digit_font.h"

namespace segcode {

/// Size of the map in bytes: 128 big-endian 16-bit words, one for each ASCII character.
inline constexpr std::size_t kSeg14MapSize = 256;

/// The kernel's fourteen-segment map of a fourteen-segment font: word i is the shape of ASCII
/// character i with bit 0 = a ... bit 13 = m and bits 14 and 15 always 0 (the format has no dp),
/// or 0 for a character without a shape. With the "linux" font it is the kernel's default map.
std::array<std::uint8_t, kSeg14MapSize> KernelSeg14Map(const DigitFont& font,
                                                       const Mounting& mounting = {});

/// The 128 shapes of a map_seg14 file, character i at place i. The error says when the file is
/// not 256 bytes or a word sets bit 14 or 15.
Expected<std::array<DigitMask, 128>> ReadKernelSeg14Map(std::span<const std::uint8_t> bytes);

}  // namespace segcode
