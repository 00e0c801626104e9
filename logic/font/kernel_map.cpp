// The kernel's seven-segment character map from the font.
#include "font/kernel_map.h"

namespace segcode {

std::array<std::uint8_t, kKernelMapSize> KernelSegmentMap(const Font& font,
                                                          const Mounting& mounting) {
  std::array<std::uint8_t, kKernelMapSize> map{};
  for (std::size_t i = 0; i < kKernelMapSize; ++i) {
    if (const auto shape = font.Shape(static_cast<char32_t>(i))) {
      // The map has no bit for dp, which stays with its digit whatever the mounting.
      map[i] = static_cast<std::uint8_t>(Mounted(*shape, mounting) & 0x7FU);
    }
  }
  return map;
}

KernelMapReading ReadKernelMap(std::span<const std::uint8_t, kKernelMapSize> map) {
  KernelMapReading best;
  bool first = true;
  for (const TypefaceName& entry : Typefaces()) {
    const auto own = KernelSegmentMap(Font({}, entry.typeface));
    std::vector<Glyph> shapes;
    for (std::size_t i = 0; i < kKernelMapSize; ++i) {
      if (map[i] != own[i]) {
        shapes.push_back({static_cast<char32_t>(i), map[i]});
      }
    }
    if (first || shapes.size() < best.shapes.size()) {
      first = false;
      best = {entry.typeface, std::move(shapes)};
    }
  }
  return best;
}

}  // namespace segcode
