// segcode.exe: creates the window, shows it and runs until it is closed.
#include <windows.h>

#include "components.h"
#include "form1.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command*/,
                    int /*show*/) {
  forms::Application application;
  // A program without a console has nowhere to say why it could not start.
  if (application.failure().has_value()) {
    return 1;
  }
  segcode::Form1 window;
  return application.run(window);
}
