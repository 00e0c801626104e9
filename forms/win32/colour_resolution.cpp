// Resolution of 0x00BBGGRR values and system-colour references to what GDI paints with.
#include "colour_resolution.h"

namespace forms {

COLORREF resolve(Colour colour) {
  if (colour.isSystemColour()) {
    return GetSysColor(static_cast<int>(colour.value() & 0xFFU));
  }
  return static_cast<COLORREF>(colour.value() & 0x00FFFFFFU);
}

}  // namespace forms
