// A clear message instead of Qt's platform-plugin abort when there is no display.
#include "display.h"

#include <cstdlib>
#include <string_view>

namespace forms {
namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

std::string_view chosenPlatform(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform") {
      return argv[i + 1];
    }
  }
  const char* fromEnvironment = std::getenv("QT_QPA_PLATFORM");
  return fromEnvironment != nullptr ? fromEnvironment : "";
}

}  // namespace

std::optional<std::string> missingDisplay(int argc, char** argv) {
  const std::string_view platform = chosenPlatform(argc, argv);
  // A platform named by the user (offscreen, vnc, eglfs ...) needs no X or Wayland display.
  const bool x11 = platform.empty() || platform.starts_with("xcb");
  const bool wayland = platform.empty() || platform.starts_with("wayland");
  if ((x11 && isSet("DISPLAY")) || (wayland && isSet("WAYLAND_DISPLAY")) || (!x11 && !wayland)) {
    return std::nullopt;
  }
  return "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace forms
