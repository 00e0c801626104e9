// segcode-cli: the table of commands, whose options and runs are each command's own, and the
// mapping of every failure to one line on standard error and an exit status: 2 for usage errors,
// 1 for data that cannot be used.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <csignal>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "animate_command.h"
#include "arguments.h"
#include "command.h"
#include "completion.h"
#include "console.h"
#include "convert_command.h"
#include "decode_command.h"
#include "detect_command.h"
#include "encode_command.h"
#include "failure.h"
#include "frame_command.h"
#include "option_set.h"
#include "output.h"
#include "table_command.h"
#include "text/plain_text.h"

namespace {

using namespace segcode::cli;
using segcode::Quoted;

// The hidden command that writes the completion scripts: segcode-cli __complete bash|zsh|fish.
constexpr std::string_view kCompleteCommand = "__complete";

// The commands. A new command is a Command and its name (command.h), its options and run (a SetUp
// function in its own file pair), and a row.
struct CommandRow {
  Command command;
  std::string_view summary;
  /// Adds the command's options and returns what runs it with their values.
  Runner (*setUp)(OptionSet& options);
};

constexpr std::array<CommandRow, kCommandNames.size()> kCommands{{
    {Command::Encode, "The codes of texts; with no TEXT, or -, every line of standard input",
     SetUpEncode},
    {Command::Table, "The codes of CHARS, by default 0123456789ABCDEF", SetUpTable},
    {Command::Decode, "What codes show; with no CODE, the codes on standard input", SetUpDecode},
    {Command::Detect,
     "The wiring, polarity and drawing a table of codes is for, as table's options", SetUpDetect},
    {Command::Convert, "Codes for another wiring and polarity, the same segments lit",
     SetUpConvert},
    {Command::Frame, "The memory image of a whole board (TM1637, HT16K33, MAX7219 ...) for a text",
     SetUpFrame},
    {Command::Animate, "Frames for a board: a scrolling text, a spinner, a chase, blinking",
     SetUpAnimate},
}};

constexpr bool CommandsInOrder() {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (static_cast<std::size_t>(kCommands[i].command) != i) {
      return false;
    }
  }
  return true;
}
static_assert(CommandsInOrder(), "kCommands is indexed by Command");

// The program's own options take no values, so the first argument that is not an option names
// the command.
std::string_view ChosenCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.empty() || argument.front() != '-') {
      return argument;
    }
  }
  return {};
}

// CLI11 collects what it does not know; the first such argument is the one to name. It also
// keeps the "--" after which every argument was taken as a text or a code.
void RejectExtras(const CLI::App& app) {
  std::vector<std::string> extras = app.remaining();
  const auto end = std::find(extras.begin(), extras.end(), kEndOfOptions);
  if (end != extras.end()) {
    extras.erase(end);
  }
  if (extras.empty()) {
    return;
  }
  const std::string& first = extras.front();
  if (first.size() > 1 && first.front() == '-') {
    throw UsageError("unknown option " + Quoted(first));
  }
  if (app.get_parent() == nullptr) {
    throw UsageError("unknown command " + Quoted(first) + " (" + CommandList() + ")");
  }
  throw UsageError("unexpected argument " + Quoted(first));
}

// CLI11 takes an empty value as given, and an option that holds a text or a number then reads as
// not given at all (--dp '' as dp drawn, --frames '' as one cycle, --step-ms '' as 0): every
// option that takes a value refuses an empty one.
void RejectEmptyOptions(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options()) {
    const bool named = !option->get_lnames().empty() || !option->get_snames().empty();
    if (named && option->get_items_expected_max() > 0) {
      const CLI::results_t& values = option->results();
      if (std::any_of(values.begin(), values.end(),
                      [](const std::string& value) { return value.empty(); })) {
        throw UsageError(option->get_name() + " is empty");
      }
    }
  }
}

std::string Reworded(const CLI::ParseError& error) {
  std::string message = error.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    return message.substr(0, message.find(':')) + " needs a value";
  }
  return message;
}

// segcode-cli __complete SHELL: the completion script for bash, zsh or fish, made from the same
// options as the commands' help.
std::string CompletionScript(CLI::App& app, std::string_view shell) {
  CompletionModel model{kProgram, CompletionOptionsOf(OptionSet(app)), {}};
  for (const CommandRow& row : kCommands) {
    OptionSet options(*app.get_subcommand(std::string(NameOf(row.command))));
    row.setUp(options);
    model.commands.push_back(
        {std::string(NameOf(row.command)), std::string(row.summary), CompletionOptionsOf(options)});
  }
  return CompletionScript(model, shell);
}

int Run(int argc, char** argv) {
  CLI::App app{
      "Seven-segment LED codes for any wiring: encode texts, write font tables in C or "
      "Python, decode codes.",
      kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + SEGCODE_VERSION);
  app.require_subcommand(0, 1);
  app.footer("Run 'segcode-cli COMMAND --help' for a command's options; see segcode-cli(1).");
  app.allow_extras();

  // Only the chosen command gets its options: setting up options is most of what the program
  // does before it starts work, and it should start as fast as a bare C++ program. A command
  // named first is the only one the run can reach, so the others are not even made; after the
  // program's own options (help, version) or without a command they are all there to be listed.
  const std::string_view chosen = ChosenCommand(argc, argv);
  const bool namedFirst =
      argc > 1 && chosen.data() == argv[1] &&
      std::any_of(kCommands.begin(), kCommands.end(),
                  [&](const CommandRow& row) { return chosen == NameOf(row.command); });
  std::array<CLI::App*, kCommands.size()> commands{};
  std::array<Runner, kCommands.size()> runners;
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    const CommandRow& row = kCommands[i];
    if (namedFirst && chosen != NameOf(row.command)) {
      continue;
    }
    commands[i] = app.add_subcommand(std::string(NameOf(row.command)), std::string(row.summary));
    commands[i]->allow_extras();
    commands[i]->footer(std::string(kManFooter));
    if (chosen == NameOf(row.command)) {
      OptionSet options(*commands[i]);
      runners[i] = row.setUp(options);
    }
  }

  const CLI::App* current = &app;
  Output out(STDOUT_FILENO);
  try {
    if (argc == 3 && argv[1] == kCompleteCommand) {
      out.Append(CompletionScript(app, argv[2]));
      out.Flush();
      return kExitOk;
    }
    try {
      app.parse(argc, argv);
    } catch (const CLI::Success&) {
      throw;
    } catch (const CLI::ParseError& error) {
      for (const CLI::App* command : app.get_subcommands()) {
        current = command;
      }
      throw UsageError(Reworded(error));
    }
    RejectExtras(app);
    for (const CLI::App* command : app.get_subcommands()) {
      current = command;
      RejectExtras(*command);
    }
    RejectEmptyValues(std::span(argv + 1, static_cast<std::size_t>(argc - 1)));
    RejectEmptyOptions(*current);
    const auto* ran = std::find(commands.begin(), commands.end(), current);
    if (ran == commands.end()) {
      throw UsageError("a command is needed: " + CommandList("or"));
    }
    runners[static_cast<std::size_t>(ran - commands.begin())](out);
    out.Flush();
    return kExitOk;
  } catch (const CLI::Success& success) {
    // The help and the version go through the same checked writes as everything else.
    std::ostringstream text;
    std::ostringstream errors;
    const int status = app.exit(success, text, errors);
    out.Append(text.str());
    try {
      out.Flush();
    } catch (const DataError& error) {
      Complain(error.what());
      return kExitData;
    }
    return status;
  } catch (const UsageError& error) {
    const std::string command =
        current == &app ? std::string(kProgram) : std::string(kProgram) + " " + current->get_name();
    Complain(error.what());
    Complain("Run '" + command + " --help' for usage.", false);
    return kExitUsage;
  } catch (const DataError& error) {
    out.DropPartial();
    // Should the codes before it fail to go out too, the data error is still the one to report.
    TryFlush(out);
    Complain(error.what());
    return kExitData;
  }
}

int Main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Past the limit on a file's size a write fails and says so, rather than the program being
  // killed with its output cut short.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  try {
    UseBinaryStreams();
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    Complain("out of memory");
  } catch (const std::exception& error) {
    Complain(std::string("unexpected failure: ") + error.what());
  } catch (...) {
    Complain("unexpected failure");
  }
  return kExitData;
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16; the narrow ones of main() would be in the ANSI code
// page, which has no '°' or '共' to give.
int wmain(int argc, wchar_t** wideArgv) {
  std::vector<std::string> arguments = Utf8Arguments(argc, wideArgv);
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return Main(argc, argv.data());
}
#else
int main(int argc, char** argv) { return Main(argc, argv); }
#endif
