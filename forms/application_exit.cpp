// Ending the program after its event loop. Nothing is left to save by then: the window keeps no
// state and the compositor frees the connection's resources when the process ends.
#include "application_exit.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace forms {

int finishApplication(int status) {
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

}  // namespace forms
