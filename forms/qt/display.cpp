// A clear message instead of Qt's platform-plugin abort when no display can be opened or no
// plugin is there for the platform named. Qt aborts when the display it finds named cannot be
// opened, or when none of the platforms it is told to try has a plugin, so each display it would
// try is opened here first, and each platform named is looked up among its plugins.
#include "display.h"

#include <wayland-client.h>
#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "text/plain_text.h"

namespace forms {
namespace {

using segcode::EscapedText;
using segcode::LowerAscii;
using segcode::Quoted;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The value after the last use of a flag, written with one dash or two as Qt accepts them.
std::string argument(int argc, char** argv, std::string_view flag) {
  std::string value;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view given(argv[i]);
    if (given.starts_with("--")) {
      given.remove_prefix(1);
    }
    if (given == flag) {
      value = argv[i + 1];
    }
  }
  return value;
}

std::vector<std::string> platformsToTry(std::string list) {
  if (list.empty()) {
    const bool waylandSession =
        !environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland";
    list = waylandSession ? "wayland;xcb" : "xcb";
  }
  std::vector<std::string> platforms;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string entry = list.substr(start, end - start);
    platforms.push_back(entry.substr(0, entry.find(':')));
    start = end + 1;
  }
  return platforms;
}

// Redirects the standard error into a pipe until finish(), which gives what was written there as
// one line. Does nothing when the pipe cannot be made.
class StandardErrorCapture {
public:
  StandardErrorCapture() {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
      return;
    }
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
      close(ends[0]);
      ends[0] = -1;
    }
    close(ends[1]);
    reader_ = ends[0];
  }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
  ~StandardErrorCapture() { finish(); }

  std::string finish() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
    }
    std::string text;
    if (reader_ >= 0) {
      // Every writing end is closed now, so this reads to the end of what was written; a pipe
      // holds far more than a server's reason.
      std::array<char, 512> chunk{};
      ssize_t got = 0;
      while ((got = read(reader_, chunk.data(), chunk.size())) > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(got));
      }
      close(reader_);
      reader_ = -1;
    }
    return oneLine(text);
  }

private:
  int saved_ = -1;
  int reader_ = -1;
};

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) {
      text += separator;
    }
    text += part;
  }
  return text;
}

// The interface every platform plugin of Qt 6 gives, before its version number.
constexpr QLatin1String kPlatformInterface(
    "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

// The platforms of the plugins in one folder, by their metadata, which is read without loading
// the plugin.
void appendPlatformsIn(const QString& folder, std::vector<std::string>& platforms) {
  const QDir dir(folder);
  for (const QString& file : dir.entryList(QDir::Files)) {
    const QJsonObject metaData = QPluginLoader(dir.absoluteFilePath(file)).metaData();
    if (!metaData.value(QLatin1String("IID")).toString().startsWith(kPlatformInterface)) {
      continue;
    }
    const QJsonArray keys =
        metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    for (const auto& key : keys) {
      platforms.push_back(key.toString().toStdString());
    }
  }
}

bool hasPlugin(const std::vector<std::string>& platforms, std::string_view platform) {
  const std::string wanted = LowerAscii(platform);
  return std::ranges::any_of(
      platforms, [&wanted](const std::string& key) { return LowerAscii(key) == wanted; });
}

}  // namespace

std::string platformsQtHas(std::vector<std::string> platforms) {
  for (std::string& platform : platforms) {
    platform = EscapedText(LowerAscii(platform));
  }
  std::ranges::sort(platforms);
  platforms.erase(std::unique(platforms.begin(), platforms.end()), platforms.end());
  return platforms.empty() ? "it has none" : "it has " + joined(platforms, ", ");
}

std::string chosenPlatforms(int argc, char** argv) {
  std::string list = argument(argc, argv, "-platform");
  return list.empty() ? environment("QT_QPA_PLATFORM") : list;
}

std::string oneLine(std::string_view text) {
  std::string line;
  for (const char c : text) {
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!space) {
      line += c;
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  if (!line.empty() && line.back() == ' ') {
    line.pop_back();
  }
  return EscapedText(line);
}

std::vector<std::string> installedPlatforms(int argc, char** argv) {
  // Where Qt looks, in its order: a folder named for platform plugins, read as a folder of
  // plugins and as a library path, and then its library paths, the program's folder among them
  // once the application is made.
  std::string named = argument(argc, argv, "-platformpluginpath");
  if (named.empty()) {
    named = environment("QT_QPA_PLATFORM_PLUGIN_PATH");
  }
  QStringList folders;
  if (!named.empty()) {
    folders << QFile::decodeName(named.c_str());
  }
  QStringList libraryPaths = QCoreApplication::libraryPaths();
  if (!named.empty()) {
    libraryPaths << QFile::decodeName(named.c_str());
  }
  const QFileInfo program(QStringLiteral("/proc/self/exe"));
  if (program.exists()) {
    libraryPaths << program.canonicalPath();
  }
  for (const QString& path : libraryPaths) {
    folders << path + QStringLiteral("/platforms");
  }
  folders.removeDuplicates();
  std::vector<std::string> platforms;
  for (const QString& folder : folders) {
    appendPlatformsIn(folder, platforms);
  }
  return platforms;
}

DisplayOpening openDisplay(DisplayKind kind, const std::string& name) {
  if (kind == DisplayKind::X11) {
    // The whole handshake, authorisation included, as Qt's own connection makes it. A server that
    // refuses gives its reason, which the library writes straight to the standard error; it is
    // caught here to go into the one line of the message.
    StandardErrorCapture capture;
    xcb_connection_t* connection = xcb_connect(name.empty() ? nullptr : name.c_str(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return {opened, capture.finish()};
  }
  // A relative name lies in XDG_RUNTIME_DIR; without one the library would print an error of its
  // own before failing.
  if (!name.starts_with('/') && !environment("XDG_RUNTIME_DIR").starts_with('/')) {
    return {};
  }
  wl_display* display = wl_display_connect(name.empty() ? nullptr : name.c_str());
  if (display == nullptr) {
    return {};
  }
  wl_display_disconnect(display);
  return {true, {}};
}

std::optional<std::string> missingDisplay(int argc, char** argv, const DisplayProbe& probe,
                                          const PlatformPlugins& plugins) {
  const std::string chosen = chosenPlatforms(argc, argv);
  // Only platforms the user named are looked up among the plugins, once: Qt's own choice, Wayland
  // and X, is what every install of the program brings.
  std::optional<std::vector<std::string>> installed;
  std::vector<std::string> unopened;
  std::vector<std::string> withoutPlugin;
  bool xWithoutName = false;
  for (const std::string& platform : platformsToTry(chosen)) {
    if (platform.empty()) {
      continue;
    }
    if (!chosen.empty()) {
      if (!installed) {
        installed = plugins(argc, argv);
      }
      if (!hasPlugin(*installed, platform)) {
        withoutPlugin.push_back(Quoted(platform));
        continue;
      }
    }
    // Qt matches a platform's name whatever its case.
    const std::string kind = LowerAscii(platform);
    if (kind == "xcb") {
      std::string name = argument(argc, argv, "-display");
      if (name.empty()) {
        name = environment("DISPLAY");
      }
      if (name.empty()) {
        xWithoutName = true;
        continue;
      }
      const DisplayOpening opening = probe(DisplayKind::X11, name);
      if (opening.opened) {
        return std::nullopt;
      }
      unopened.push_back("the display " + Quoted(name) +
                         (opening.refusal.empty() ? "" : " (" + opening.refusal + ")"));
    } else if (kind.starts_with("wayland")) {
      // A connection handed down by the parent can be taken only once, and that is Qt's to do.
      if (!environment("WAYLAND_SOCKET").empty()) {
        return std::nullopt;
      }
      const std::string name = environment("WAYLAND_DISPLAY");
      if (probe(DisplayKind::Wayland, name).opened) {
        return std::nullopt;
      }
      // Without a name the library tries its default, wayland-0.
      unopened.push_back("the Wayland display " +
                         Quoted(name.empty() ? std::string("wayland-0") : name));
    } else {
      // offscreen, vnc, eglfs ...: nothing here can tell whether those will work.
      return std::nullopt;
    }
  }
  std::string displays;
  if (!unopened.empty()) {
    displays = "cannot open " + joined(unopened, " nor ");
  } else if (xWithoutName || withoutPlugin.empty()) {
    // X was to be tried, and DISPLAY is not set; had Qt been left to choose, WAYLAND_DISPLAY would
    // have brought Wayland in.
    displays = chosen.empty()
                   ? "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"
                   : "no display to open the window on: DISPLAY is not set";
  }
  // A platform is without its plugin only once the plugins were looked up.
  if (withoutPlugin.empty() || !installed) {
    return displays;
  }
  const std::string plugin = "Qt has no platform plugin " + joined(withoutPlugin, " nor ") + " (" +
                             platformsQtHas(*installed) + ")";
  return displays.empty() ? plugin : displays + ", and " + plugin;
}

}  // namespace forms
