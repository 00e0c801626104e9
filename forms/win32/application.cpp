// The thread's apartment and the message loop, with the dialog manager's keyboard.
#include "application.h"

#include <windows.h>

#include <objbase.h>

#include "form.h"

namespace forms {

Application::Application(int& /*argc*/, char** /*argv*/, const ProgramIdentity& program)
    : name_(program.name), started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

Application::~Application() {
  if (started_) {
    CoUninitialize();
  }
}

std::optional<std::string> Application::failure() const {
  if (started_) {
    return std::nullopt;
  }
  return name_ + ": cannot enter a COM apartment";
}

int Application::run(Form& form) {
  form.show();
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The dialog manager gives the keyboard its usual meaning: Tab between the controls, the
    // arrow keys inside an option group.
    if (IsWindow(form.hwnd()) != FALSE && IsDialogMessageW(form.hwnd(), &message) != FALSE) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace forms
