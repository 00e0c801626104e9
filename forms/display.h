// Whether the program has anywhere to show its window, asked before Qt would abort over it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace forms {

/// The two kinds of display the window can open on.
enum class DisplayKind : std::uint8_t { X11, Wayland };

/// What came of trying to open a display.
struct DisplayOpening {
  bool opened = false;
  /// Why the display server turned the connection down, when it said so.
  std::string refusal;
};

/// Tries to open a display of the kind; an empty name stands for the library's default.
using DisplayProbe = std::function<DisplayOpening(DisplayKind kind, const std::string& name)>;

/// Connects to the display and disconnects again.
DisplayOpening openDisplay(DisplayKind kind, const std::string& name);

/// Nothing when one of the displays Qt will try can be opened; otherwise one line saying which
/// could not be, or that none is set. Follows Qt's choice of platforms: -platform in the
/// arguments, QT_QPA_PLATFORM, or Wayland (when WAYLAND_DISPLAY is set or the session says
/// so) and then X; a platform that needs neither, such as offscreen, is taken to work.
std::optional<std::string> missingDisplay(int argc, char** argv,
                                          const DisplayProbe& probe = openDisplay);

}  // namespace forms
