// Each script finds the command as the first word after the program that is not an option, then
// offers that command's options, or the values of the option before the cursor; the texts, codes
// and characters that follow are the user's own and get no offers.
#include "completion.h"

#include <CLI/CLI.hpp>
#include <string_view>

#include "failure.h"
#include "option_set.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// Turns the parser's options into the text of a shell script. CompletionOptionsOf copies a
// command's options into plain entries, a model gathers those entries by command, and
// CompletionScript hands the model to the writer for the named shell. The bash and zsh writers
// emit one function that works out the command at completion time and then register it, while the
// fish writer emits a flat list of conditional lines. The small helpers here join words and quote
// them by each shell's own rules. No state is shared: every function builds its result from its
// arguments alone.
std::string Joined(const std::vector<std::string>& words, std::string_view between) {
  std::string text;
  for (const std::string& word : words) {
    text += (text.empty() ? "" : std::string(between)) + word;
  }
  return text;
}

// `text` inside single quotes for the shells that end a quoted string at a quote: zsh and bash.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    // A quote can't be escaped inside these quotes, so the string is closed, an escaped quote
    // added and the string opened again: it's becomes 'it'\''s'.
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// fish's single quotes take \' and \\.
std::string FishQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    // The backslash needs escaping as well as the quote: a text ending in one would otherwise
    // escape the closing quote.
    if (c == '\'' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + "'";
}

// The word a shell function may be named after: segcode-cli gives segcode_cli.
std::string FunctionName(const std::string& program) {
  // The leading underscore stays in the result, so segcode-cli gives _segcode_cli. Bash and zsh
  // use this name both to define the function and to register it, so the two must match.
  std::string name = "_" + program;
  for (char& c : name) {
    c = c == '-' ? '_' : c;
  }
  return name;
}

std::vector<std::string> CommandNames(const CompletionModel& model) {
  std::vector<std::string> names;
  names.reserve(model.commands.size());
  for (const CompletionCommand& command : model.commands) {
    names.push_back(command.name);
  }
  return names;
}

// Flattens the names: an option with -w and --wiring adds two words, which are then offered
// separately.
std::vector<std::string> OptionWords(const std::vector<CompletionOption>& options) {
  std::vector<std::string> words;
  for (const CompletionOption& option : options) {
    words.insert(words.end(), option.names.begin(), option.names.end());
  }
  return words;
}

// The bash `case $prev` branches of one command's options that take values.
std::string BashValues(const std::vector<CompletionOption>& options, const std::string& indent) {
  std::string text;
  for (const CompletionOption& option : options) {
    // A flag gets no branch, so the word after it is completed like any other.
    if (!option.takesValue) {
      continue;
    }
    text += indent + Joined(option.names, " | ") + ")\n";
    // An option without listed values still gets a branch: it empties the reply and returns, so
    // that option names aren't offered where a value belongs.
    if (option.values.empty()) {
      text += indent + "  COMPREPLY=()\n";
    } else {
      // compgen splits the list at spaces, so each value must be a single word.
      text += indent + "  mapfile -t COMPREPLY < <(compgen -W \"" + Joined(option.values, " ") +
              "\" -- \"$cur\")\n";
    }
    text += indent + "  return\n";
    text += indent + "  ;;\n";
  }
  return text;
}

// The zsh _arguments entry of one option.
std::string ZshOption(const CompletionOption& option) {
  std::string help;
  for (const char c : option.help) {
    // The help stands between square brackets in the entry, so a bare bracket in it would end it
    // early.
    if (c == '[' || c == ']' || c == '\\') {
      help += '\\';
    }
    help += c;
  }
  std::string head;
  if (option.names.size() > 1) {
    // The braces stay outside the quotes so that zsh expands them into one entry per name. The
    // list in parentheses stops the other spelling from being offered once one is used.
    head =
        ShellQuoted("(" + Joined(option.names, " ") + ")") + "{" + Joined(option.names, ",") + "}";
  } else {
    head = option.names.front();
  }
  std::string rest = "[" + help + "]";
  if (option.takesValue) {
    // The last name is the long one where there is one, since short names come first; without its
    // dashes it labels the value, so --wiring gives wiring.
    const std::string& name = option.names.back();
    rest += ":" + name.substr(name.find_first_not_of('-')) + ":";
    // A single space as the action tells _arguments that a value is required but can't be offered;
    // it shows the label alone.
    rest += option.values.empty() ? " " : "(" + Joined(option.values, " ") + ")";
  }
  return head + ShellQuoted(rest);
}

std::string FishOption(const std::string& program, const std::string& condition,
                       const CompletionOption& option) {
  std::string line = "complete -c " + program + " -n " + FishQuoted(condition);
  for (const std::string& name : option.names) {
    // fish takes names without their dashes: --wiring becomes -l wiring and -w becomes -s w. All
    // names go on one line, so they share the help and values.
    line += name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1);
  }
  line += " -d " + FishQuoted(option.help);
  if (option.takesValue) {
    // -x: the option needs a value, and files are no values of it.
    line += " -x";
    if (!option.values.empty()) {
      line += " -a " + FishQuoted(Joined(option.values, " "));
    }
  }
  return line + "\n";
}

}  // namespace

std::string BashCompletion(const CompletionModel& model) {
  const std::string function = FunctionName(model.program);
  // Before a command is typed, both the command names and the program's own options can follow.
  std::vector<std::string> topWords = CommandNames(model);
  for (const std::string& word : OptionWords(model.options)) {
    topWords.push_back(word);
  }
  std::string text = "# Bash completion for " + model.program + ", written by '" + model.program +
                     " __complete bash'.\n# shellcheck shell=bash\n\n";
  text += function + "() {\n";
  text += "  local cur=${COMP_WORDS[COMP_CWORD]}\n  local prev=\n";
  text += "  if ((COMP_CWORD > 0)); then\n    prev=${COMP_WORDS[COMP_CWORD - 1]}\n  fi\n\n";
  text += "  # The command is the first word after the program that is not an option.\n";
  // The loop stops short of the word at the cursor, so a command still being typed is completed
  // from the top-level words. It breaks at the first match, so in "encode table" the command stays
  // encode.
  text += "  local command='' i\n  for ((i = 1; i < COMP_CWORD; i++)); do\n";
  text += "    case ${COMP_WORDS[i]} in\n      " + Joined(CommandNames(model), " | ") + ")\n";
  text += "        command=${COMP_WORDS[i]}\n        break\n        ;;\n    esac\n  done\n\n";
  text += "  local words\n  case $command in\n";
  for (const CompletionCommand& command : model.commands) {
    text += "    " + command.name + ")\n";
    const std::string values = BashValues(command.options, "        ");
    // The case block is left out when no option takes a value, as it would have no branches.
    if (!values.empty()) {
      text += "      case $prev in\n" + values + "      esac\n";
    }
    text += "      words=\"" + Joined(OptionWords(command.options), " ") + "\"\n      ;;\n";
  }
  // Reached while $command is still empty, that is, before any command name has been found.
  text += "    *)\n";
  const std::string values = BashValues(model.options, "        ");
  if (!values.empty()) {
    text += "      case $prev in\n" + values + "      esac\n";
  }
  text += "      words=\"" + Joined(topWords, " ") + "\"\n      ;;\n  esac\n";
  // This test must follow the case blocks: a value for the previous option has been offered and
  // returned by then, so a word without a dash that gets here is an operand.
  text += "  if [[ -n $command && $cur != -* ]]; then\n";
  text += "    # Texts, characters and codes are the user's own.\n";
  text += "    COMPREPLY=()\n    return\n  fi\n";
  text += "  mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n}\n\n";
  text += "complete -F " + function + " " + model.program + "\n";
  return text;
}

std::string ZshCompletion(const CompletionModel& model) {
  const std::string function = FunctionName(model.program);
  std::string text = "#compdef " + model.program + "\n# Zsh completion for " + model.program +
                     ", written by '" + model.program + " __complete zsh'.\n\n";
  // _arguments -C reports back through these variables, so they are local to keep them out of the
  // user's shell.
  text += function + "() {\n  local curcontext=$curcontext state line\n";
  text += "  local -a commands\n  commands=(\n";
  for (const CompletionCommand& command : model.commands) {
    std::string summary;
    for (const char c : command.summary) {
      // _describe splits each entry at a colon into name and description, so colons in the summary
      // are escaped.
      summary += c == ':' ? std::string("\\:") : std::string(1, c);
    }
    text += "    " + ShellQuoted(command.name + ":" + summary) + "\n";
  }
  text += "  )\n  _arguments -C";
  for (const CompletionOption& option : model.options) {
    // The continuation goes before each entry rather than after it, so the last line never ends in
    // a stray backslash.
    text += " \\\n    " + ZshOption(option);
  }
  // The first argument is the command. The double colon in the second entry narrows the words to
  // what follows, so the inner _arguments sees the command as if it were the program.
  text += " \\\n    '1: :->command' \\\n    '*:: :->argument'\n";
  text += "  case $state in\n    command)\n      _describe -t commands command commands\n";
  text += "      ;;\n    argument)\n      curcontext=${curcontext%:*:*}:" + model.program +
          "-$line[1]:\n";
  text += "      case $line[1] in\n";
  for (const CompletionCommand& command : model.commands) {
    text += "        " + command.name + ")\n          _arguments";
    for (const CompletionOption& option : command.options) {
      text += " \\\n            " + ZshOption(option);
    }
    // What follows the options is the user's own text.
    text += " \\\n            '*: :_nothing'\n          ;;\n";
  }
  text += "      esac\n      ;;\n  esac\n}\n\n";
  // When zsh autoloads the file, its body runs as the first completion, so it must call the
  // function it has just defined. When the file is sourced instead, compdef registers the
  // function.
  text += "if [[ $zsh_eval_context[-1] == loadautofunc ]]; then\n  " + function +
          " \"$@\"\nelse\n  compdef " + function + " " + model.program + "\nfi\n";
  return text;
}

std::string FishCompletion(const CompletionModel& model) {
  const std::string program = model.program;
  const std::string commands = Joined(CommandNames(model), " ");
  std::string text =
      "# Fish completion for " + program + ", written by '" + program + " __complete fish'.\n\n";
  // Texts, characters and codes are the user's own: no file names are offered.
  text += "complete -c " + program + " -f\n";
  // Holds until any of the command names is on the line; it guards both the command names and the
  // program's own options.
  const std::string top = "not __fish_seen_subcommand_from " + commands;
  for (const CompletionCommand& command : model.commands) {
    text += "complete -c " + program + " -n " + FishQuoted(top) + " -a " + command.name + " -d " +
            FishQuoted(command.summary) + "\n";
  }
  for (const CompletionOption& option : model.options) {
    text += FishOption(program, top, option);
  }
  for (const CompletionCommand& command : model.commands) {
    for (const CompletionOption& option : command.options) {
      // Each option is tied to its own command, so an option shared by several commands gets a
      // line for each.
      text += FishOption(program, "__fish_seen_subcommand_from " + command.name, option);
    }
  }
  return text;
}

std::vector<CompletionOption> CompletionOptionsOf(const OptionSet& options) {
  std::vector<CompletionOption> offered;
  for (const CLI::Option* option : options.command().get_options()) {
    CompletionOption entry;
    // The parser keeps names without dashes, so they are added here. Short names must go in first:
    // ZshOption takes the last name as the value's label.
    for (const std::string& name : option->get_snames()) {
      entry.names.push_back("-" + name);
    }
    for (const std::string& name : option->get_lnames()) {
      entry.names.push_back("--" + name);
    }
    if (entry.names.empty()) {
      continue;  // a positional argument: the user's own text
    }
    entry.help = option->get_description();
    // A flag expects no items, so its maximum is 0.
    entry.takesValue = option->get_items_expected_max() > 0;
    if (entry.takesValue) {
      entry.values = options.WordsOf(*option);
    }
    offered.push_back(std::move(entry));
  }
  return offered;
}

// The name must match exactly: "Bash" or an empty name ends in the UsageError.
std::string CompletionScript(const CompletionModel& model, std::string_view shell) {
  if (shell == "bash") {
    return BashCompletion(model);
  }
  if (shell == "zsh") {
    return ZshCompletion(model);
  }
  if (shell == "fish") {
    return FishCompletion(model);
  }
  throw UsageError(Quoted(shell) + " is not a shell with a completion (bash, zsh, fish)");
}

}  // namespace segcode::cli
