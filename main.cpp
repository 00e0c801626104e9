// The program's entry point: it makes the application, creates the window, shows it and runs
// until the window is closed. main.cpp and main_windows.cpp differ only in the entry point.
#include <cstdio>
#include <string>

#include "components.h"
#include "form1.h"

namespace {

constexpr forms::ProgramIdentity kProgram{"segcode", SEGCODE_APP_ID};

}  // namespace

int main(int argc, char** argv) {
  forms::Application application(argc, argv, kProgram);
  if (const auto failure = application.failure()) {
    std::fputs((*failure + '\n').c_str(), stderr);
    return 1;
  }
  segcode::Form1 window;
  return application.run(window);
}
