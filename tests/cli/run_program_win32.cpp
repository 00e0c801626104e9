// Running a program with CreateProcessW, its output and errors into files read back afterwards.
// The arguments go over as UTF-16 on a command line quoted the way the C run time splits it.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "run_program.h"

namespace segcode::cli {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::wstring Wide(const std::string& text) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// One argument as the C run time reads it back: in quotes, with the backslashes before a quote
// doubled and the quote escaped.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

HANDLE Open(const std::filesystem::path& path, bool write) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle =
      CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &inherited,
                  write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot open " + path.string());
  }
  return handle;
}

// The environment with `env` in front, as CreateProcessW takes it.
std::wstring EnvironmentBlock(const std::vector<std::string>& env) {
  std::wstring block;
  for (const std::string& entry : env) {
    block += Wide(entry);
    block += L'\0';
  }
  wchar_t* strings = GetEnvironmentStringsW();
  for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
    block += entry;
    block += L'\0';
  }
  FreeEnvironmentStringsW(strings);
  block += L'\0';
  return block;
}

}  // namespace

Ran RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& input, const std::vector<std::string>& env) {
  static std::atomic<int> runs = 0;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("segcode-cli-test." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(runs++));
  std::filesystem::create_directories(folder);
  const std::filesystem::path in = folder / "in", out = folder / "out", err = folder / "err";
  std::ofstream(in, std::ios::binary) << input;

  std::wstring line;
  AppendQuoted(line, Wide(program));
  for (const std::string& argument : arguments) {
    line += L' ';
    AppendQuoted(line, Wide(argument));
  }
  std::wstring environment = env.empty() ? std::wstring() : EnvironmentBlock(env);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Open(in, false);
  startup.hStdOutput = Open(out, true);
  startup.hStdError = Open(err, true);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(
      Wide(program).c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
      env.empty() ? nullptr : environment.data(), nullptr, &startup, &process);
  for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    CloseHandle(handle);
  }
  if (started == 0) {
    throw std::runtime_error("cannot start " + program);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  Ran ran{ReadFile(out), ReadFile(err), static_cast<int>(status)};
  std::filesystem::remove_all(folder);
  return ran;
}

std::optional<Outcome> RunInTrouble(const std::string& /*program*/,
                                    const std::vector<std::string>& /*arguments*/,
                                    const std::string& /*input*/, const Trouble& /*trouble*/,
                                    int /*seconds*/) {
  return std::nullopt;
}

bool ArgumentsPassUnchanged(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (!argument.empty() &&
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, argument.data(),
                            static_cast<int>(argument.size()), nullptr, 0) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace segcode::cli
