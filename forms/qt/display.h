// Whether the program has anywhere to show its window, asked before Qt would abort over it: a
// display that opens, through a platform plugin Qt has.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// The platforms the user chose, as given: -platform in the arguments, or QT_QPA_PLATFORM; empty
/// when Qt is left to choose.
std::string chosenPlatforms(int argc, char** argv);

/// The platforms Qt has a plugin for, by the keys the plugins give (Qt matches a platform's name
/// to them whatever the case); an argument -platformpluginpath names a folder of plugins too.
using PlatformPlugins = std::function<std::vector<std::string>(int argc, char** argv)>;

/// The platforms of the plugins Qt would look among, read from each plugin's metadata without
/// loading it: the folder QT_QPA_PLATFORM_PLUGIN_PATH or -platformpluginpath names, and the
/// folder "platforms" of each of Qt's library paths and beside the program.
std::vector<std::string> installedPlatforms(int argc, char** argv);

/// "it has eglfs, offscreen, xcb": the platforms, each once, in lower case and in order, or "it
/// has none".
std::string platformsQtHas(std::vector<std::string> platforms);

/// Nothing when one of the platforms Qt will try can start; otherwise one line saying which
/// display could not be opened, or that none is set, or which platform the user named has no
/// plugin. Follows Qt's choice of platforms: -platform in the arguments, QT_QPA_PLATFORM, or
/// Wayland (when WAYLAND_DISPLAY is set or the session says so) and then X; a platform named so
/// is passed over, as Qt passes over it, when Qt has no plugin for it, and one with a plugin that
/// needs neither display, such as offscreen, is taken to work. Every name the environment or
/// the arguments give is quoted in the line as the command quotes what it is given.
std::optional<std::string> missingDisplay(int argc, char** argv,
                                          const DisplayProbe& probe = openDisplay,
                                          const PlatformPlugins& plugins = installedPlatforms);

/// `text` as one line: every run of white space, line breaks included, is one space, none at
/// either end, and the characters a message cannot show are escaped as the command escapes them.
std::string oneLine(std::string_view text);

}  // namespace forms
