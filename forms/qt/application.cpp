// Starting and ending a Qt program. Nothing is left to save at the end: the window keeps no
// state and the compositor frees the connection's resources when the process ends.
#include "application.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <utility>
#include <vector>

#include "display.h"
#include "form.h"
#include "text.h"
#include "text/plain_text.h"

namespace forms {
namespace {

// On Wayland the process ends at once, without Qt's tear-down: Qt 6.4's Wayland client can wait
// forever there for its own event thread, which leaves a closed window's program running.
// Elsewhere the status is returned for main to return.
int finishApplication(int status) {
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

// Qt's messages while the QApplication is made, held back. A platform plugin that cannot start
// there makes Qt write several lines and abort; held, they become the one line that says why,
// and exit status 1. Once the application is made they go on to the handler there was before,
// in their order, as if they had never been held.
class HeldStartMessages {
public:
  HeldStartMessages(std::string lead, int argc, char** argv) {
    Held& held = state();
    const std::scoped_lock lock(held.mutex);
    held.lead = std::move(lead);
    held.argc = argc;
    held.argv = argv;
    previous_ = qInstallMessageHandler(&hold);
  }
  HeldStartMessages(const HeldStartMessages&) = delete;
  HeldStartMessages& operator=(const HeldStartMessages&) = delete;
  ~HeldStartMessages() {
    qInstallMessageHandler(previous_);
    std::vector<Message> messages;
    {
      Held& held = state();
      const std::scoped_lock lock(held.mutex);
      messages.swap(held.messages);
    }
    if (previous_ == nullptr) {
      return;
    }
    for (const Message& message : messages) {
      const QMessageLogContext context(text(message.file), message.line, text(message.function),
                                       text(message.category));
      previous_(message.type, context, message.text);
    }
  }

private:
  struct Message {
    QtMsgType type;
    std::optional<std::string> file;
    int line;
    std::optional<std::string> function;
    std::optional<std::string> category;
    QString text;
  };
  struct Held {
    // Recursive: what the fatal message's line looks up may have messages of its own.
    std::recursive_mutex mutex;
    std::string lead;
    int argc = 0;
    char** argv = nullptr;
    std::vector<Message> messages;
  };

  static Held& state() {
    static Held held;
    return held;
  }

  static std::optional<std::string> copied(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
  }
  static const char* text(const std::optional<std::string>& copy) {
    return copy ? copy->c_str() : nullptr;
  }

  // Qt's own lines about its plugin loader ("Could not find the Qt platform plugin ...", "Could
  // not load ... even though it was found") say what the one line says already.
  static bool saidAlready(const Message& message) {
    return message.category == "qt.qpa.plugin" &&
           (message.text.startsWith(QLatin1String("Could not find the Qt platform plugin")) ||
            message.text.startsWith(QLatin1String("Could not load the Qt platform plugin")));
  }

  static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Held& held = state();
    const std::scoped_lock lock(held.mutex);
    if (type != QtFatalMsg) {
      held.messages.push_back({type, copied(context.file), context.line, copied(context.function),
                               copied(context.category), text});
      return;
    }
    // The fatal message itself is Qt's advice to reinstall and its list of plugins; the ones
    // before it say what went wrong, and where none does, the line says what plugins there are.
    std::string reasons;
    for (const Message& message : held.messages) {
      if (!saidAlready(message)) {
        reasons += (reasons.empty() ? "" : "; ") + oneLine(message.text.toStdString());
      }
    }
    const std::string line =
        held.lead +
        (reasons.empty() ? " (" + platformsQtHas(installedPlatforms(held.argc, held.argv)) + ")"
                         : ": " + reasons) +
        "\n";
    std::fflush(stdout);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }

  QtMessageHandler previous_ = nullptr;
};

}  // namespace

Application::Application(int& argc, char** argv, const ProgramIdentity& program) {
  const std::string name(program.name);
  if (const auto reason = missingDisplay(argc, argv)) {
    failure_ = name + ": " + *reason;
    return;
  }
  // Who asked Qt to stop at a warning is given Qt's own messages and its abort.
  if (std::getenv("QT_FATAL_WARNINGS") != nullptr || std::getenv("QT_FATAL_CRITICALS") != nullptr) {
    application_.emplace(argc, argv);
  } else {
    const std::string chosen = chosenPlatforms(argc, argv);
    const HeldStartMessages held(name + ": Qt could not start " +
                                     (chosen.empty() ? std::string("its platform plugin")
                                                     : "the platform " + segcode::Quoted(chosen)),
                                 argc, argv);
    application_.emplace(argc, argv);
  }
  QApplication::setApplicationName(toQString(program.name));
  QApplication::setDesktopFileName(toQString(program.desktopId));
}

int Application::run(Form& form) {
  form.show();
  return finishApplication(QApplication::exec());
}

}  // namespace forms
