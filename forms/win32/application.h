// The program's run time on Win32: the thread's COM apartment and the event loop.
#pragma once

#include <optional>
#include <string>

#include "program_identity.h"

namespace forms {

class Form;

class Application {
public:
  /// Enters one single-threaded apartment for the program's thread: the picture is decoded
  /// through COM, and screen readers call the labels' accessible objects through the event loop.
  /// Windows gives the program its command line itself, so the arguments are not read here; they
  /// are taken as on every backend.
  Application(int& argc, char** argv, const ProgramIdentity& program);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  /// Why the program cannot start, in one line that begins with its name; nothing when it can.
  [[nodiscard]] std::optional<std::string> failure() const;

  /// Shows the form and runs the event loop until it is closed; returns the exit status.
  int run(Form& form);

private:
  std::string name_;
  bool started_ = false;
};

}  // namespace forms
