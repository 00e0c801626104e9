// Starting and ending a Qt program. Nothing is left to save at the end: the window keeps no
// state and the compositor frees the connection's resources when the process ends.
#include "application.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "display.h"
#include "form.h"
#include "text.h"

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

}  // namespace

Application::Application(int& argc, char** argv, const ProgramIdentity& program)
    : failure_(missingDisplay(argc, argv)) {
  if (failure_) {
    return;
  }
  application_.emplace(argc, argv);
  QApplication::setApplicationName(toQString(program.name));
  QApplication::setDesktopFileName(toQString(program.desktopId));
}

int Application::run(Form& form) {
  form.show();
  return finishApplication(QApplication::exec());
}

}  // namespace forms
