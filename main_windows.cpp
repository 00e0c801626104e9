// The program's entry point: it makes the application, creates the window, shows it and runs
// until the window is closed. main.cpp and main_windows.cpp differ only in the entry point.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "components.h"
#include "form1.h"

namespace {

constexpr forms::ProgramIdentity kProgram{"segcode", SEGCODE_APP_ID};

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command*/,
                    int /*show*/) {
  // The C run time's arguments, as a program with main() is given them.
  int& argc = __argc;
  char** argv = __argv;
  forms::Application application(argc, argv, kProgram);
  if (const auto failure = application.failure()) {
    std::fputs((*failure + '\n').c_str(), stderr);
    return 1;
  }
  segcode::Form1 window;
  return application.run(window);
}
