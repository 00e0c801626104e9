// Test helper: runs the real segcode-cli with arguments and standard input and collects what it
// writes and its exit status.
#pragma once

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

/// Whether RunProgram can hand these arguments over byte for byte. Windows passes arguments in
/// UTF-16, so there an argument that is not UTF-8 cannot reach the program.
bool ArgumentsPassUnchanged(const std::vector<std::string>& arguments);

}  // namespace segcode::cli
