// The completion scripts for bash, zsh and fish, written from the program's options as the parser
// holds them, so that they offer exactly the commands, options and values the program takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace segcode::cli {

/// One option as the completions offer it.
struct CompletionOption {
  /// "-w", "--wiring": the short names first.
  std::vector<std::string> names;
  std::string help;
  bool takesValue = false;
  /// The values to offer; none where the value is the user's own text.
  std::vector<std::string> values;
};

/// One command and its options.
struct CompletionCommand {
  std::string name;
  std::string summary;
  std::vector<CompletionOption> options;
};

/// The program: its own options and its commands.
struct CompletionModel {
  std::string program;
  std::vector<CompletionOption> options;
  std::vector<CompletionCommand> commands;
};

class OptionSet;

/// The options of a command, or of the program, as the completions offer them: every option with
/// its names and help, and the words of its value that `options` keeps.
std::vector<CompletionOption> CompletionOptionsOf(const OptionSet& options);

/// The script for `shell`: bash, zsh or fish. Throws UsageError naming any other.
std::string CompletionScript(const CompletionModel& model, std::string_view shell);

/// A script for bash-completion's completions folder.
std::string BashCompletion(const CompletionModel& model);
/// A script for zsh's fpath, which compinit loads by its #compdef line.
std::string ZshCompletion(const CompletionModel& model);
/// A script for fish's vendor_completions.d.
std::string FishCompletion(const CompletionModel& model);

}  // namespace segcode::cli
