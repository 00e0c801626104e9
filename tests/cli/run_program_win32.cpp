// Running a program with CreateProcessW, its output and errors into files read back afterwards.
// The arguments go over as UTF-16 on a command line quoted the way the C run time splits it.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "run_program.h"

namespace segcode::cli {
namespace {

// Binary mode keeps the bytes as the program wrote them, with no CRLF translation, so tests
// compare the exact output.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Converts in two calls: the first only counts the UTF-16 units, the second fills a string of that
// size. With flags 0, bytes that are not UTF-8 are replaced rather than refused, which is why
// ArgumentsPassUnchanged checks for them separately.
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
  // Counts the backslashes held back, since how many to write depends on what follows them.
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, n backslashes become 2n + 1: one backslash and a quote turn into three
    // backslashes and a quote, which reads back as the original pair. Before any other character
    // they stay as they are.
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // Trailing backslashes stand before the closing quote, so they are doubled too; otherwise the
  // last one would escape that quote and the next argument would run into this one.
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

HANDLE Open(const std::filesystem::path& path, bool write) {
  // The TRUE makes the handle inheritable, without which the started program could not use it as a
  // standard stream.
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
  // The block is a run of NUL-terminated NAME=value strings closed by one more NUL, so the
  // terminators are appended explicitly.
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
  // The process id keeps parallel test processes apart, and the atomic counter keeps runs within
  // one process apart, so no two live runs share a folder.
  static std::atomic<int> runs = 0;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("segcode-cli-test." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(runs++));
  std::filesystem::create_directories(folder);
  const std::filesystem::path in = folder / "in", out = folder / "out", err = folder / "err";
  // The temporary stream is closed at the end of this statement, so the input is all on disk
  // before Open gives it to the program.
  std::ofstream(in, std::ios::binary) << input;

  std::wstring line;
  AppendQuoted(line, Wide(program));
  for (const std::string& argument : arguments) {
    line += L' ';
    AppendQuoted(line, Wide(argument));
  }
  // With nothing to add, a null environment is passed below and the program simply inherits this
  // process's own.
  std::wstring environment = env.empty() ? std::wstring() : EnvironmentBlock(env);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Open(in, false);
  startup.hStdOutput = Open(out, true);
  startup.hStdError = Open(err, true);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the mutable line.data(). The flag says
  // that the environment block is UTF-16.
  const BOOL started = CreateProcessW(
      Wide(program).c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
      env.empty() ? nullptr : environment.data(), nullptr, &startup, &process);
  // The program has its own copies by now. These must be closed on failure as well, and before the
  // folder is removed, as Windows does not delete a file held open without delete sharing.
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

  // The files are read before the folder goes. The cast turns large exit codes negative:
  // 0xC0000005 becomes -1073741819.
  Ran ran{ReadFile(out), ReadFile(err), static_cast<int>(status)};
  std::filesystem::remove_all(folder);
  return ran;
}

namespace {

constexpr std::size_t kKept = 256;

// Takes output piece by piece and holds on to only its two ends. With 250 bytes kept so far, a
// piece of 100 adds 6 to outStart, while outEnd grows to 350 and loses its first 94. Output of up
// to 256 bytes appears whole in both.
void Keep(Outcome& outcome, std::string_view piece) {
  outcome.outSize += piece.size();
  if (outcome.outStart.size() < kKept) {
    outcome.outStart += piece.substr(0, kKept - outcome.outStart.size());
  }
  outcome.outEnd += piece;
  if (outcome.outEnd.size() > kKept) {
    outcome.outEnd.erase(0, outcome.outEnd.size() - kKept);
  }
}

// A pipe whose end `inherited` the program gets; the other end stays with the test.
void Pipe(HANDLE& read, HANDLE& write, bool readInherited) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (CreatePipe(&read, &write, &inherited, 0) == 0) {
    throw std::runtime_error("CreatePipe failed");
  }
  // Both ends are created inheritable, so the test's end is taken back here. If the program also
  // held the read end of its own output pipe, closing the test's end would not break the pipe.
  SetHandleInformation(readInherited ? write : read, HANDLE_FLAG_INHERIT, 0);
}

}  // namespace

// Windows has no /dev/full and no limit on a process's address space that Wine keeps; the other
// troubles are given the Windows way.
std::optional<Outcome> RunInTrouble(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& input, const Trouble& trouble, int seconds) {
  if (trouble.out == Sink::Full) {
    return std::nullopt;
  }
  static std::atomic<int> runs = 0;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("segcode-cli-trouble." + std::to_string(GetCurrentProcessId()) + "." +
       std::to_string(runs++));
  std::filesystem::create_directories(folder);
  const std::filesystem::path in = folder / "in", out = folder / "out", err = folder / "err";

  HANDLE inRead = nullptr;
  HANDLE inWrite = nullptr;
  // An input file takes precedence over endless, and the input text is written to a file only when
  // neither is set.
  if (!trouble.inputFile.empty()) {
    inRead = Open(trouble.inputFile, false);
  } else if (trouble.endless) {
    Pipe(inRead, inWrite, true);
  } else {
    std::ofstream(in, std::ios::binary) << input;
    inRead = Open(in, false);
  }
  HANDLE outRead = nullptr;
  // This value stays for Sink::Closed and is handed over as standard output; the closing loop
  // below skips it.
  HANDLE outWrite = INVALID_HANDLE_VALUE;
  if (trouble.out == Sink::File) {
    outWrite = Open(out, true);
  } else if (trouble.out == Sink::FirstLine) {
    Pipe(outRead, outWrite, false);
  }
  const HANDLE errWrite = Open(err, true);

  std::wstring line;
  AppendQuoted(line, Wide(program));
  for (const std::string& argument : arguments) {
    line += L' ';
    AppendQuoted(line, Wide(argument));
  }
  std::wstring environment = trouble.env.empty() ? std::wstring() : EnvironmentBlock(trouble.env);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(
      Wide(program).c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
      trouble.env.empty() ? nullptr : environment.data(), nullptr, &startup, &process);
  // Pipes depend on this: while the test held inRead, the writer's WriteFile would not fail after
  // the program ended, and while it held outWrite, reading outRead would not reach an end.
  for (const HANDLE handle : {inRead, outWrite, errWrite}) {
    if (handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
    }
  }
  if (started == 0) {
    throw std::runtime_error("cannot start " + program);
  }
  // Feeds the endless input from its own thread, because WriteFile blocks when the pipe is full
  // and the test must go on reading and waiting. The loop ends when a write fails, once the read
  // end is gone.
  std::thread writer([&] {
    if (inWrite == nullptr) {
      return;
    }
    while (true) {
      DWORD written = 0;
      if (WriteFile(inWrite, input.data(), static_cast<DWORD>(input.size()), &written, nullptr) ==
          0) {
        break;
      }
    }
    CloseHandle(inWrite);
  });
  Outcome outcome;
  if (outRead != nullptr) {
    std::vector<char> buffer(4096);
    DWORD got = 0;
    // The leading :: picks the Windows function over the ReadFile helper above. Reading stops at a
    // newline in outStart or when the program closes its output.
    while (outcome.outStart.find('\n') == std::string::npos &&
           ::ReadFile(outRead, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) !=
               0 &&
           got != 0) {
      Keep(outcome, std::string_view(buffer.data(), got));
    }
    // Closing the only read end makes the program's later writes fail, which is the trouble being
    // tested.
    CloseHandle(outRead);
  }
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds) * 1000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 0);
    // Termination is asynchronous, so this waits until the process is really gone and its files
    // are released.
    WaitForSingleObject(process.hProcess, INFINITE);
    outcome.status = -2;
  } else {
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    outcome.status = static_cast<int>(status);
  }
  // Joined only after the process has ended, since that is what makes a blocked or repeated write
  // fail and lets the thread finish.
  writer.join();
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  if (trouble.out == Sink::File) {
    std::ifstream file(out, std::ios::binary);
    std::vector<char> buffer(std::size_t{1} << 20U);
    // A short last read sets the stream to failed but still delivers bytes, so gcount is checked
    // too: a file of 1.5 MiB arrives as one full piece and one half piece.
    while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
           file.gcount() > 0) {
      Keep(outcome, std::string_view(buffer.data(), static_cast<std::size_t>(file.gcount())));
    }
  }
  outcome.err = ReadFile(err);
  std::filesystem::remove_all(folder);
  return outcome;
}

bool ArgumentsPassUnchanged(const std::vector<std::string>& arguments) {
  // A command line holds at most 32767 UTF-16 units, the program's path, quotes and spaces
  // among them.
  std::size_t units = 0;
  for (const std::string& argument : arguments) {
    // An empty argument is valid but is kept from the call, which returns 0 for zero length just
    // as it does for invalid UTF-8.
    const int wide = argument.empty()
                         ? 0
                         : MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, argument.data(),
                                               static_cast<int>(argument.size()), nullptr, 0);
    if (!argument.empty() && wide == 0) {
      return false;
    }
    // The 3 covers two quotes and the space in front, so a ten-letter argument counts 13 and an
    // empty one 3.
    units += static_cast<std::size_t>(wide) + 3;
  }
  // MAX_PATH, 260 units, is set aside for the program's path, leaving a total that must stay below
  // 32507.
  return units < 32767 - MAX_PATH;
}

}  // namespace segcode::cli
