// The kernel's fourteen-segment character map from a font, and back.
#include "font/seg14_map.h"

#include <string>

#include "digit/mounting.h"

namespace segcode {

std::array<std::uint8_t, kSeg14MapSize> KernelSeg14Map(const DigitFont& font,
                                                       const Mounting& mounting) {
  std::array<std::uint8_t, kSeg14MapSize> map{};
  for (std::size_t i = 0; i < kSeg14MapSize / 2; ++i) {
    if (const auto shape = font.Shape(static_cast<char32_t>(i))) {
      // The map's bits are the fourteen segments in index order, so a shape is its own word.
      const DigitMask word =
          Mounted(DigitKind::Fourteen, *shape, mounting) & ShapeSegments(DigitKind::Fourteen);
      map[2 * i] = static_cast<std::uint8_t>(word >> 8U);
      map[2 * i + 1] = static_cast<std::uint8_t>(word & 0xFFU);
    }
  }
  return map;
}

Expected<std::array<DigitMask, 128>> ReadKernelSeg14Map(std::span<const std::uint8_t> bytes) {
  using Result = Expected<std::array<DigitMask, 128>>;
  if (bytes.size() != kSeg14MapSize) {
    return Result::Failure("a map_seg14 file has 256 bytes, not " + std::to_string(bytes.size()));
  }
  std::array<DigitMask, 128> shapes{};
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const DigitMask word = (DigitMask{bytes[2 * i]} << 8U) | bytes[2 * i + 1];
    if ((word & ~ShapeSegments(DigitKind::Fourteen)) != 0) {
      return Result::Failure("word " + std::to_string(i) + " of the map sets bit 14 or 15");
    }
    shapes[i] = word;
  }
  return shapes;
}

}  // namespace segcode
