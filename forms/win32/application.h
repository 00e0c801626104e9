// The program's run time on Win32: the thread's COM apartment and the event loop.
#pragma once

#include <optional>
#include <string>

namespace forms {

class Form;

class Application {
public:
  /// Enters one single-threaded apartment for the program's thread: the picture is decoded
  /// through COM, and screen readers call the labels' accessible objects through the event loop.
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  /// Why the program cannot start, in one line; nothing when it can.
  [[nodiscard]] std::optional<std::string> failure() const;

  /// Shows the form and runs the event loop until it is closed; returns the exit status.
  int run(Form& form);

private:
  bool started_ = false;
};

}  // namespace forms
