// A command's options as the parser holds them, and the words the completions offer for the
// values of those that take one of a few. Only this file's source and the program's entry see the
// parser, so the commands' set-ups compile without it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace segcode::cli {

class Output;

/// What runs a command, with the values its options were given.
using Runner = std::function<void(Output&)>;

/// Adds options to one command (or to the program) and keeps the words of their values.
class OptionSet {
public:
  explicit OptionSet(CLI::App& command) : command_(command) {}

  /// An option that takes a value; given twice, the last one counts. `words` are the values the
  /// completions offer; none where the value is the user's own text.
  void Value(const std::string& names, std::string& value, const std::string& help,
             const std::string& valueName, std::vector<std::string> words = {});
  void Value(const std::string& names, std::optional<std::string>& value, const std::string& help,
             const std::string& valueName, std::vector<std::string> words = {});
  void Value(const std::string& names, std::optional<std::uint64_t>& value, const std::string& help,
             const std::string& valueName);
  void Value(const std::string& names, unsigned& value, const std::string& help,
             const std::string& valueName);
  /// An option given once for each of its values.
  void Repeated(const std::string& names, std::vector<std::string>& values, const std::string& help,
                const std::string& valueName);
  void Flag(const std::string& names, bool& value, const std::string& help);
  /// Two flags of which only one may be given.
  void Exclusive(const std::string& first, const std::string& second);
  /// The words after the options, such as TEXT; the help names them `valueName` when one is
  /// given.
  void Operands(const std::string& name, std::vector<std::string>& values, const std::string& help,
                const std::optional<std::string>& valueName = std::nullopt);
  void Operand(const std::string& name, std::optional<std::string>& value, const std::string& help);
  /// Gives the option called `name` another help text.
  void Redescribe(const std::string& name, const std::string& help);
  /// The text under the command's options in its help.
  void Footer(const std::string& text);

  /// Says, once the command line has been read, whether the option called `name` was given.
  [[nodiscard]] std::function<bool()> Given(const std::string& name) const;

  [[nodiscard]] const CLI::App& command() const { return command_; }
  /// The words the completions offer for the value of `option`.
  [[nodiscard]] std::vector<std::string> WordsOf(const CLI::Option& option) const;

private:
  void Offer(const CLI::Option* option, std::vector<std::string> words);

  CLI::App& command_;
  std::vector<std::pair<const CLI::Option*, std::vector<std::string>>> words_;
};

}  // namespace segcode::cli
