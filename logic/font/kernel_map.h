// The character map Linux's seven-segment displays take through their map_seg7 file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "digit/mounting.h"
#include "font/font.h"

namespace segcode {

/// Size of the map: one byte for each ASCII character.
inline constexpr std::size_t kKernelMapSize = 128;

/// The kernel's map: byte i is the shape of ASCII character i with bit 0 = a ... bit 6 = g and bit
/// 7 always 0, or 0 for a character without a shape. The format fixes its own bit order, so there
/// is no wiring and no polarity; the shapes follow the font and the mounting, and a shape drawn
/// with dp lit is written without it.
std::array<std::uint8_t, kKernelMapSize> KernelSegmentMap(const Font& font,
                                                          const Mounting& mounting = {});

/// What a map read back says about its font.
struct KernelMapReading {
  /// The typeface whose map it is closest to, our own on a tie.
  Typeface typeface = Typeface::Segcode;
  /// The characters whose byte differs from that typeface's map, in map order, each with the
  /// map's shape (nothing lit for a byte of 0).
  std::vector<Glyph> shapes;
};

/// Finds the typeface a map was written with, and what it draws otherwise.
KernelMapReading ReadKernelMap(std::span<const std::uint8_t, kKernelMapSize> map);

}  // namespace segcode
