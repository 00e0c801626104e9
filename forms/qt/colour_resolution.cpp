// Resolution of 0x00BBGGRR values and system-colour references to what Qt paints with.
#include "colour_resolution.h"

#include <array>
#include <utility>

namespace forms {
namespace {

constexpr std::array<std::pair<std::uint32_t, QPalette::ColorRole>, 6> kSystemRoles{{
    {0x05U, QPalette::Base},
    {0x08U, QPalette::Text},
    {0x0DU, QPalette::Highlight},
    {0x0EU, QPalette::HighlightedText},
    {0x0FU, QPalette::Button},
    {0x12U, QPalette::ButtonText},
}};

}  // namespace

QColor resolve(Colour colour, const QPalette& palette) {
  const std::uint32_t value = colour.value();
  if (colour.isSystemColour()) {
    const std::uint32_t index = value & ~Colour::kSystemFlag;
    for (const auto& [systemIndex, role] : kSystemRoles) {
      if (systemIndex == index) {
        return palette.color(role);
      }
    }
    // An index with no counterpart in Qt's palette paints as the window background.
    return palette.color(QPalette::Window);
  }
  return QColor(static_cast<int>(value & 0xFFU), static_cast<int>((value >> 8U) & 0xFFU),
                static_cast<int>((value >> 16U) & 0xFFU));
}

}  // namespace forms
