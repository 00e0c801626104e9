// Whether the program has anywhere to show its window, asked before Qt would abort over it.
#pragma once

#include <optional>
#include <string>

namespace forms {

/// Nothing when a display can be reached; otherwise one line saying why there is none.
/// Looks at -platform in the arguments, QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
std::optional<std::string> missingDisplay(int argc, char** argv);

}  // namespace forms
