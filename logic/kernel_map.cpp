// The kernel's seven-segment character map from the font.
#include "kernel_map.h"

namespace segcode {

std::array<std::uint8_t, kKernelMapSize> KernelSegmentMap(const Font& font,
                                                          const Mounting& mounting) {
  std::array<std::uint8_t, kKernelMapSize> map{};
  for (std::size_t i = 0; i < kKernelMapSize; ++i) {
    if (const auto shape = font.Shape(static_cast<char32_t>(i))) {
      // Shapes never light dp, and neither can a mounted shape, so bit 7 stays 0.
      map[i] = Mounted(*shape, mounting);
    }
  }
  return map;
}

}  // namespace segcode
