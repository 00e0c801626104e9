// Runs a program in this console and watches the output mode of the console's screen while it
// runs, so that a test sees what the program switched on and that it gave the mode back, also
// when Ctrl+C ended it. Before the program starts, virtual terminal processing is switched off,
// as it is in a new console of Windows.
//
// Usage: console_mode PROGRAM [ARGS...]
// Prints, after the program's output: "modes:BEFORE,DURING,AFTER,EXIT", the modes in hex (DURING
// the last one seen that differed from BEFORE, or BEFORE) and the program's exit status.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Ctrl+C goes to every program in the console: this one stays to report.
BOOL WINAPI KeepRunning(DWORD /*event*/) { return TRUE; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: console_mode PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD before = 0;
  if (screen == INVALID_HANDLE_VALUE || GetConsoleMode(screen, &before) == 0) {
    std::fputs("console_mode: no console\n", stderr);
    return 2;
  }
  before &= ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  SetConsoleMode(screen, before);
  SetConsoleCtrlHandler(KeepRunning, TRUE);

  std::wstring line;
  for (int i = 1; i < argc; ++i) {
    line += (i > 1 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    std::fputs("console_mode: cannot start the program\n", stderr);
    return 2;
  }
  DWORD during = before;
  while (WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT) {
    DWORD mode = 0;
    if (GetConsoleMode(screen, &mode) != 0 && mode != before) {
      during = mode;
    }
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  DWORD after = 0;
  GetConsoleMode(screen, &after);
  std::printf("\nmodes:%lx,%lx,%lx,%lx\n", static_cast<unsigned long>(before),
              static_cast<unsigned long>(during), static_cast<unsigned long>(after),
              static_cast<unsigned long>(status));
  return 0;
}
