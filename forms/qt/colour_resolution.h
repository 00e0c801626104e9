// Colours on Qt: what a 0x00BBGGRR value or a system-colour reference paints as.
#pragma once

#include <QColor>
#include <QPalette>

#include "colour.h"

namespace forms {

/// The colour to paint with: a system colour is taken from `palette`, any other from its bytes.
[[nodiscard]] QColor resolve(Colour colour, const QPalette& palette);

}  // namespace forms
