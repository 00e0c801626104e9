// The program's run time on Qt: the display check, the QApplication and the event loop.
#pragma once

#include <QApplication>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class Form;

/// What the desktop knows the program by.
struct ProgramIdentity {
  std::string_view name;
  /// The freedesktop id of its launcher, by which desktops match the window to it.
  std::string_view desktopId;
};

class Application {
public:
  /// Makes the QApplication when a display can be opened. argc and argv must outlive the
  /// application, as Qt keeps them.
  Application(int& argc, char** argv, const ProgramIdentity& program);

  /// Why the program cannot start, in one line; nothing when it can. Without a display, Qt
  /// would abort in its platform plugin, so each display it would try is opened here first.
  [[nodiscard]] std::optional<std::string> failure() const { return failure_; }

  /// Shows the form and runs the event loop until it is closed; returns the exit status.
  int run(Form& form);

private:
  std::optional<std::string> failure_;
  std::optional<QApplication> application_;
};

}  // namespace forms
