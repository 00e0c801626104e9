// What the desktop knows the program by. Each backend's Application is made with it, the same
// way on every system.
#pragma once

#include <string_view>

namespace forms {

struct ProgramIdentity {
  /// The program's name: the first word of the line that says why it cannot start, and on X11
  /// its window's class, by which window managers tell its windows apart.
  std::string_view name;
  /// The freedesktop id of its launcher, by which Linux desktops match the window to it. Windows
  /// matches a window to its shortcut by the program's path and needs no id.
  std::string_view desktopId;
};

}  // namespace forms
