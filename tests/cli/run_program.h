// Test helper: runs the real segcode-cli with arguments and standard input and collects what it
// writes and its exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace segcode::cli {

struct Ran {
  std::string out;
  std::string err;
  int status = -1;
};

/// Runs `program` with `arguments`, `input` as its standard input (a file, so that a program
/// that stops reading early cannot block the test) and `env` added to the environment.
Ran RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& input, const std::vector<std::string>& env = {});

/// Where a run under Trouble sends standard output.
enum class Sink : std::uint8_t {
  File,      ///< a file, read back afterwards
  Full,      ///< /dev/full, where every write fails
  Closed,    ///< no standard output at all
  FirstLine  ///< a pipe closed by the reader once it has one line
};

/// What a program is run under to see that it fails cleanly or stays small.
struct Trouble {
  Sink out = Sink::File;
  /// A limit on the program's address space in bytes, or 0 for none.
  std::uint64_t addressSpace = 0;
  /// Standard input is this file rather than the input text.
  std::string inputFile;
  /// Standard input is a pipe that gets the input text again and again until nobody reads it.
  bool endless = false;
  /// Added to the environment.
  std::vector<std::string> env;
};

/// What a run under Trouble wrote: of standard output only its size, start and end, as it may be
/// far larger than the test should hold.
struct Outcome {
  std::uint64_t outSize = 0;
  std::string outStart;
  std::string outEnd;
  std::string err;
  int status = -1;
};

/// Runs `program` under `trouble`; stops it after `seconds`, which gives status -2. Returns nothing
/// where the system has no such trouble to give.
std::optional<Outcome> RunInTrouble(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& input, const Trouble& trouble,
                                    int seconds = 60);

/// Whether RunProgram can hand these arguments over byte for byte. Windows passes arguments in
/// UTF-16, so there an argument that is not UTF-8 cannot reach the program, and its command line
/// is at most 32767 characters long.
bool ArgumentsPassUnchanged(const std::vector<std::string>& arguments);

}  // namespace segcode::cli
