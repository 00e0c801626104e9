// Colours on Win32: what a 0x00BBGGRR value or a system-colour reference paints as.
#pragma once

#include <windows.h>

#include "colour.h"

namespace forms {

/// The colour to paint with: a system colour by its index in the system colour table, looked up
/// now, any other from its bytes.
[[nodiscard]] COLORREF resolve(Colour colour);

}  // namespace forms
