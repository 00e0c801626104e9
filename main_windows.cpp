// segcode.exe: creates the window, shows it and runs until it is closed.
#include <windows.h>

#include <objbase.h>

#include "form1.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command*/,
                    int /*show*/) {
  // One single-threaded apartment: the picture is decoded through COM, and screen readers call
  // the segments' accessible objects through the window's event loop.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    return 1;
  }
  int status = 0;
  {
    segcode::Form1 window;
    window.show();
    status = window.run();
  }
  CoUninitialize();
  return status;
}
