// The standard streams and arguments on Windows, where they need converting, and elsewhere,
// where they are bytes already.
#include "console.h"

#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#else
#include <unistd.h>
#endif

namespace segcode::cli {

#ifdef _WIN32

namespace {

// Units per console call: older consoles refuse writes much larger than this.
constexpr std::size_t kConsoleChunk = 8192;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool IsConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// The length of `text` without a UTF-8 character that its end cuts short.
std::size_t CompleteLength(std::string_view text) {
  std::size_t start = text.size();
  for (int back = 0; back < 4 && start > 0; ++back) {
    --start;
    const auto byte = static_cast<unsigned char>(text[start]);
    if ((byte & 0xC0) != 0x80) {
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return text.size() - start < length ? start : text.size();
    }
  }
  return text.size();
}

// The console that UseTerminalControls() switched to cursor controls, and its mode before.
HANDLE controlledConsole = INVALID_HANDLE_VALUE;
DWORD modeBefore = 0;

// The mode belongs to the console, which outlives the program: the shell that started it gets it
// back as it was.
void RestoreConsoleMode() {
  if (controlledConsole != INVALID_HANDLE_VALUE) {
    SetConsoleMode(controlledConsole, modeBefore);
  }
}

// Ctrl+C, Ctrl+Break and closing the window end the program without its exit handlers, so the
// mode goes back here; returning FALSE lets the default handler end the program as usual.
BOOL WINAPI RestoreOnControl(DWORD /*event*/) {
  RestoreConsoleMode();
  return FALSE;
}

}  // namespace

void UseBinaryStreams() {
  for (const int fd : {0, 1, 2}) {
    _setmode(fd, _O_BINARY);
  }
}

bool IsTerminal(int fd) { return IsConsoleHandle(HandleOf(fd)); }

bool UseTerminalControls(int fd) {
  const HANDLE handle = HandleOf(fd);
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) {
    return false;
  }
  constexpr DWORD kControls = ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  if ((mode & kControls) == kControls) {
    return true;
  }
  // Consoles before Windows 10 refuse the mode; one that takes it without keeping it is as old.
  DWORD now = 0;
  if (SetConsoleMode(handle, mode | kControls) == 0 || GetConsoleMode(handle, &now) == 0 ||
      (now & kControls) != kControls) {
    return false;
  }
  controlledConsole = handle;
  modeBefore = mode;
  std::atexit(RestoreConsoleMode);
  SetConsoleCtrlHandler(RestoreOnControl, TRUE);
  return true;
}

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) {
    // Sizes with the terminating null, which std::string keeps apart.
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string argument(static_cast<std::size_t>(std::max(size, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
    argument.pop_back();
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::unique_ptr<Console> Console::On(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (!IsConsoleHandle(handle)) {
    return nullptr;
  }
  return std::unique_ptr<Console>(new Console(handle));
}

bool Console::Write(std::string_view text) {
  if (!heldBack_.empty()) {
    std::string joined = std::move(heldBack_);
    heldBack_.clear();
    joined += text;
    return Write(joined);
  }
  const std::size_t complete = CompleteLength(text);
  heldBack_.assign(text.substr(complete));
  return Show(text.substr(0, complete));
}

bool Console::Finish() {
  const std::string rest = std::move(heldBack_);
  heldBack_.clear();
  return Show(rest);
}

bool Console::Show(std::string_view text) {
  if (text.empty()) {
    return true;
  }
  // Bytes that are not UTF-8 show as U+FFFD.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    std::size_t count = std::min(rest.size(), kConsoleChunk);
    // Both halves of a surrogate pair go in the same call.
    if (count < rest.size() && IS_HIGH_SURROGATE(rest[count - 1])) {
      --count;
    }
    DWORD written = 0;
    if (WriteConsoleW(handle_, rest.data(), static_cast<DWORD>(count), &written, nullptr) == 0 ||
        written == 0) {
      return false;
    }
    rest.remove_prefix(written);
  }
  return true;
}

std::ptrdiff_t Console::Read(std::span<char> buffer) {
  // A UTF-16 unit becomes at most 3 bytes of UTF-8 (a pair of them, 4).
  std::array<wchar_t, kConsoleChunk> units{};
  const std::size_t room = std::min(units.size(), buffer.size() / 3);
  while (!ended_) {
    std::size_t count = 0;
    if (highSurrogate_ != 0) {
      units[count++] = highSurrogate_;
      highSurrogate_ = 0;
    }
    DWORD got = 0;
    if (ReadConsoleW(handle_, units.data() + count, static_cast<DWORD>(room - count), &got,
                     nullptr) == 0) {
      return -1;
    }
    if (got == 0) {
      ended_ = true;
    }
    count += got;
    // Ctrl+Z ends typed input, as it does for every console program.
    const auto* end = std::find(units.data(), units.data() + count, L'\x1A');
    if (end != units.data() + count) {
      count = static_cast<std::size_t>(end - units.data());
      ended_ = true;
    }
    if (!ended_ && count > 0 && IS_HIGH_SURROGATE(units[count - 1])) {
      highSurrogate_ = units[--count];
    }
    if (count == 0) {
      continue;
    }
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, units.data(), static_cast<int>(count), buffer.data(),
                            static_cast<int>(buffer.size()), nullptr, nullptr);
    return bytes > 0 ? bytes : -1;
  }
  return 0;
}

#else

void UseBinaryStreams() {}

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

bool UseTerminalControls(int fd) {
  // Emacs's shell buffer and other plain text consoles say TERM=dumb and show controls as text.
  const char* const term = std::getenv("TERM");
  return IsTerminal(fd) && (term == nullptr || std::string_view(term) != "dumb");
}

std::unique_ptr<Console> Console::On(int /*fd*/) { return nullptr; }

bool Console::Write(std::string_view /*text*/) { return false; }

bool Console::Finish() { return false; }

std::ptrdiff_t Console::Read(std::span<char> /*buffer*/) { return -1; }

#endif

}  // namespace segcode::cli
