// The two fills of a segment control. The fill is the segment's state: lit exactly when it is
// LitColour, so any other colour counts as dark.
#pragma once

#include "colour.h"

namespace segcode {

/// Pure red, 0x0000FF in 0x00BBGGRR.
inline constexpr forms::Colour kLitColour{0x0000FFU};
/// The theme's button face, kept as a reference so it follows the theme when painted.
inline constexpr forms::Colour kDarkColour = forms::system_colour::kButtonFace;

}  // namespace segcode
