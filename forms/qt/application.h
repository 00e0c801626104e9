// The program's run time on Qt: the display check, the QApplication and the event loop.
#pragma once

#include <QApplication>
#include <optional>
#include <string>

#include "program_identity.h"

namespace forms {

class Form;

class Application {
public:
  /// Makes the QApplication when a display can be opened. argc and argv must outlive the
  /// application, as Qt keeps them.
  Application(int& argc, char** argv, const ProgramIdentity& program);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application() = default;

  /// Why the program cannot start, in one line that begins with its name; nothing when it can.
  /// Without a display, or without a plugin for the platform named, Qt would abort in its
  /// platform plugin, so each display it would try is opened here first and each platform
  /// named is looked up among its plugins. A plugin that fails all the same while Qt starts it
  /// ends the program at once, with such a line and exit status 1.
  [[nodiscard]] std::optional<std::string> failure() const { return failure_; }

  /// Shows the form and runs the event loop until it is closed; returns the exit status.
  int run(Form& form);

private:
  std::optional<std::string> failure_;
  std::optional<QApplication> application_;
};

}  // namespace forms
