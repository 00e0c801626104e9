// The names of the sides a short text goes to.
#include "board/align.h"

#include <array>

namespace segcode {
namespace {

constexpr std::array<AlignName, 2> kAligns{{{"left", Align::Left}, {"right", Align::Right}}};

}  // namespace

std::span<const AlignName> Aligns() { return kAligns; }

std::optional<Align> AlignNamed(std::string_view name) {
  for (const AlignName& entry : kAligns) {
    if (entry.name == name) {
      return entry.align;
    }
  }
  return std::nullopt;
}

}  // namespace segcode
