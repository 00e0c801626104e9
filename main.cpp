// segcode: creates the window, shows it and runs until it is closed.
#include <iostream>
#include <string_view>

#include "components.h"
#include "form1.h"

namespace {

constexpr std::string_view kProgram = "segcode";

}  // namespace

int main(int argc, char** argv) {
  forms::Application application(argc, argv, kProgram, SEGCODE_APP_ID);
  if (const auto failure = application.failure()) {
    std::cerr << kProgram << ": " << *failure << '\n';
    return 1;
  }
  segcode::Form1 window;
  return application.run(window);
}
