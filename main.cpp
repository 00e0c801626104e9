// segcode: creates the window, shows it and runs until it is closed.
#include <iostream>

#include "components.h"
#include "form1.h"

namespace {

constexpr forms::ProgramIdentity kProgram{"segcode", SEGCODE_APP_ID};

}  // namespace

int main(int argc, char** argv) {
  forms::Application application(argc, argv, kProgram);
  if (const auto failure = application.failure()) {
    std::cerr << kProgram.name << ": " << *failure << '\n';
    return 1;
  }
  segcode::Form1 window;
  return application.run(window);
}
