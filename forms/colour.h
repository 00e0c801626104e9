// Fill colours as 0x00BBGGRR values, where a value with the high bit set refers to a colour of the
// system's theme and is looked up only when painting, so it follows the theme of the moment. Each
// backend resolves a colour to what its toolkit paints with.
#pragma once

#include <cstdint>

namespace forms {

class Colour {
public:
  constexpr Colour() = default;
  constexpr explicit Colour(std::uint32_t value) : value_(value) {}

  [[nodiscard]] constexpr std::uint32_t value() const { return value_; }
  [[nodiscard]] constexpr bool isSystemColour() const { return (value_ & kSystemFlag) != 0; }

  friend constexpr bool operator==(Colour, Colour) = default;

  static constexpr std::uint32_t kSystemFlag = 0x80000000U;

private:
  std::uint32_t value_ = 0;
};

/// References to the system's theme colours, by their index in the system colour table.
namespace system_colour {
inline constexpr Colour kWindowBackground{Colour::kSystemFlag | 0x05U};
inline constexpr Colour kWindowText{Colour::kSystemFlag | 0x08U};
inline constexpr Colour kHighlight{Colour::kSystemFlag | 0x0DU};
inline constexpr Colour kHighlightText{Colour::kSystemFlag | 0x0EU};
inline constexpr Colour kButtonFace{Colour::kSystemFlag | 0x0FU};
inline constexpr Colour kButtonText{Colour::kSystemFlag | 0x12U};
}  // namespace system_colour

}  // namespace forms
