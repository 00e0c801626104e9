// Running a program with posix_spawn, its output and errors into files read back afterwards.
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace segcode::cli {
namespace {

// Bytes come back unaltered because of binary mode; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

// Blocks until the program ends, with no time limit. Files instead of pipes mean neither side has
// to drain output while the program runs.
Ran RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& input, const std::vector<std::string>& env) {
  std::string folder = (std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp");
  folder += "/segcode-cli-test.XXXXXX";
  // mkdtemp replaces the six X's in place, so from here on folder holds the real directory name.
  if (mkdtemp(folder.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  const std::string in = folder + "/in", out = folder + "/out", err = folder + "/err";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program opens it.
  std::ofstream(in, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // These pointers refer into the strings of argv, so argv must not change until the program has
  // started. The null pointer added last ends the list.
  std::vector<char*> argp;
  argp.reserve(argv.size() + 1);
  for (std::string& argument : argv) {
    argp.push_back(argument.data());
  }
  argp.push_back(nullptr);
  // The caller's entries go before the inherited ones, so a lookup that takes the first match
  // finds the caller's value when a name occurs twice.
  std::vector<std::string> environment = env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environment.emplace_back(*entry);
  }
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Ran ran{ReadFile(out), ReadFile(err),
          WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
  for (const std::string& path : {in, out, err}) {
    unlink(path.c_str());
  }
  // rmdir removes only an empty directory, hence the unlinking first.
  rmdir(folder.c_str());
  return ran;
}

namespace {

constexpr std::size_t kKept = 256;

// Takes standard output from a pipe, keeping its size, start and end; for FirstLine stops at the
// first line end.
void Collect(int fd, Outcome& outcome, bool firstLine) {
  std::vector<char> buffer(std::size_t{64} * 1024);
  while (true) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    outcome.outSize += piece.size();
    if (outcome.outStart.size() < kKept) {
      outcome.outStart += piece.substr(0, kKept - outcome.outStart.size());
    }
    // With 300 bytes in one read, outStart keeps bytes 0 to 255, while outEnd grows to 300 and
    // drops its first 44.
    outcome.outEnd += piece;
    if (outcome.outEnd.size() > kKept) {
      outcome.outEnd.erase(0, outcome.outEnd.size() - kKept);
    }
    if (firstLine && outcome.outStart.find('\n') != std::string::npos) {
      break;
    }
  }
  // After an early stop, closing the read end makes the program's next write hit a broken pipe.
  close(fd);
}

}  // namespace

std::optional<Outcome> RunInTrouble(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& input, const Trouble& trouble, int seconds) {
  int inPipe[2] = {-1, -1};
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // Both pointer lists are built before fork(), since allocating memory in the child is not safe
  // when other threads may exist.
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> argp;
  argp.reserve(argv.size() + 1);
  for (std::string& argument : argv) {
    argp.push_back(argument.data());
  }
  argp.push_back(nullptr);
  std::vector<std::string> environment = trouble.env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environment.emplace_back(*entry);
  }
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // Only calls that are safe after fork() from here on.
    if (trouble.addressSpace != 0) {
      const rlimit limit{trouble.addressSpace, trouble.addressSpace};
      setrlimit(RLIMIT_AS, &limit);
    }
    const int in =
        trouble.inputFile.empty() ? inPipe[0] : open(trouble.inputFile.c_str(), O_RDONLY);
    dup2(in, 0);
    // Every write to /dev/full fails with ENOSPC, as on a full disk.
    if (trouble.out == Sink::Full) {
      dup2(open("/dev/full", O_WRONLY), 1);
    } else if (trouble.out == Sink::Closed) {
      close(1);
    } else {
      dup2(outPipe[1], 1);
    }
    dup2(errPipe[1], 2);
    // Drops the inherited pipe ends. If the child kept its copy of inPipe[1], it would never see
    // the end of its own input.
    for (int fd = 3; fd < 1024; ++fd) {
      close(fd);
    }
    // An ignored signal stays ignored across execve, and the writer thread below ignores SIGPIPE
    // for the whole process, so a later call would pass that on.
    signal(SIGPIPE, SIG_DFL);
    execve(program.c_str(), argp.data(), envp.data());
    // Reached only when execve fails; the caller then sees status 127.
    _exit(127);
  }
  // The parent must give up its write ends, or the reads of output and errors would never reach
  // their end.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);

  // The input is written by a thread of its own, so that a program that stops reading, or reads
  // only part, cannot block the test.
  std::thread writer([&] {
    // With SIGPIPE ignored, writing to a program that has gone returns an error and ends this
    // thread instead of killing the test.
    signal(SIGPIPE, SIG_IGN);
    if (trouble.inputFile.empty()) {
      do {
        std::string_view rest = input;
        while (!rest.empty()) {
          const ssize_t written = write(inPipe[1], rest.data(), rest.size());
          if (written <= 0) {
            close(inPipe[1]);
            return;
          }
          rest.remove_prefix(static_cast<std::size_t>(written));
        }
      } while (trouble.endless);
    }
    close(inPipe[1]);
  });
  Outcome outcome;
  // Errors are drained alongside output, because a program blocked on a full error pipe would
  // never finish its output. This thread touches only outcome.err, and Collect only the other
  // fields, so no lock is needed.
  std::thread errors([&] {
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((got = read(errPipe[0], buffer.data(), buffer.size())) > 0) {
      outcome.err.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(errPipe[0]);
  });
  std::thread watch([&, pid] {
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
      // Signal 0 only tests that the process exists. An ended process still counts until waitpid
      // below reaps it. With seconds at 5, the loop makes up to 50 rounds of 100 ms before the
      // kill.
      if (kill(pid, 0) != 0) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
  });
  Collect(outPipe[0], outcome, trouble.out == Sink::FirstLine);
  int status = 0;
  waitpid(pid, &status, 0);
  // The threads use locals by reference, so all three must finish before the return.
  watch.join();
  writer.join();
  errors.join();
  // SIGKILL, which the watch thread sends on timeout, is reported as -2; other signals give 128
  // plus their number, so SIGPIPE (13) gives 141.
  outcome.status = WIFEXITED(status)             ? WEXITSTATUS(status)
                   : WTERMSIG(status) == SIGKILL ? -2
                                                 : 128 + WTERMSIG(status);
  return outcome;
}

// Holds for any list, as execve and posix_spawn take the arguments as separate strings with no
// shell to reinterpret them.
bool ArgumentsPassUnchanged(const std::vector<std::string>& /*arguments*/) { return true; }

}  // namespace segcode::cli
