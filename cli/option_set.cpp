// The options over CLI11.
#include "option_set.h"

#include <CLI/CLI.hpp>
#include <limits>

#include "arguments.h"

namespace segcode::cli {
namespace {

// The number a count option holds, given or not.
template <typename Number>
struct Counted {
  using Type = Number;
};
// Unwraps the optional, so that std::numeric_limits is asked about the number itself; for an
// optional its unspecialised max() would be just an empty optional.
template <typename Number>
struct Counted<std::optional<Number>> {
  using Type = Number;
};

// CLI11 keeps a reference to `value` and writes it while parsing, so the variable must outlive
// that. Under TakeLast an option given twice holds its second value, where CLI11 would by default
// refuse the repetition.
template <typename Value>
CLI::Option* AddValue(CLI::App& command, const std::string& names, Value& value,
                      const std::string& help, const std::string& valueName) {
  return command.add_option(names, value, help)
      ->type_name(valueName)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// A count is checked as typed, before CLI11 converts it with C's strtoull, which takes "-1" as
// 2^64 - 1, clamps what is too large, and reads "010" as octal and "0x10" as hexadecimal; a
// transform, as CLI11 calls a check that may rewrite the value. (An empty value, of any option,
// is refused once the command line has been read.)
template <typename Number>
CLI::Option* AddCount(CLI::App& command, const std::string& names, Number& value,
                      const std::string& help, const std::string& valueName) {
  return AddValue(command, names, value, help, valueName)
      ->transform(CLI::Validator(
          [](std::string& text) {
            // The limit is the largest number of the bound type, 2^64 - 1 for std::uint64_t. CLI11
            // reads an empty result as valid and anything else as the error message.
            return CountProblem(text, std::numeric_limits<typename Counted<Number>::Type>::max());
          },
          ""));
}

}  // namespace

// Without the option `value` keeps the text it came with, which is thus the default; the overload
// for an optional leaves it empty instead, so that the caller can tell the two apart.
void OptionSet::Value(const std::string& names, std::string& value, const std::string& help,
                      const std::string& valueName, std::vector<std::string> words) {
  Offer(AddValue(command_, names, value, help, valueName), std::move(words));
}

void OptionSet::Value(const std::string& names, std::optional<std::string>& value,
                      const std::string& help, const std::string& valueName,
                      std::vector<std::string> words) {
  Offer(AddValue(command_, names, value, help, valueName), std::move(words));
}

void OptionSet::Value(const std::string& names, std::optional<std::uint64_t>& value,
                      const std::string& help, const std::string& valueName) {
  AddCount(command_, names, value, help, valueName);
}

void OptionSet::Value(const std::string& names, unsigned& value, const std::string& help,
                      const std::string& valueName) {
  AddCount(command_, names, value, help, valueName);
}

void OptionSet::Repeated(const std::string& names, std::vector<std::string>& values,
                         const std::string& help, const std::string& valueName) {
  // A vector would let one option swallow the arguments after it. Here each occurrence takes
  // exactly one value, so a following operand stays an operand, and TakeAll gathers the values of
  // all occurrences in order.
  command_.add_option(names, values, help)
      ->type_name(valueName)
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

void OptionSet::Flag(const std::string& names, bool& value, const std::string& help) {
  command_.add_flag(names, value, help);
}

void OptionSet::Exclusive(const std::string& first, const std::string& second) {
  // Both options must have been added before: get_option throws for a name the command does not
  // have, here as in Redescribe and Given.
  CLI::Option* one = command_.get_option(first);
  CLI::Option* other = command_.get_option(second);
  one->excludes(other);
  other->excludes(one);
}

void OptionSet::Operands(const std::string& name, std::vector<std::string>& values,
                         const std::string& help, const std::optional<std::string>& valueName) {
  // A name without dashes makes this a positional argument for CLI11, and the vector lets it take
  // more than one.
  CLI::Option* option = command_.add_option(name, values, help);
  if (valueName) {
    option->type_name(*valueName);
  }
}

void OptionSet::Operand(const std::string& name, std::optional<std::string>& value,
                        const std::string& help) {
  command_.add_option(name, value, help);
}

void OptionSet::Redescribe(const std::string& name, const std::string& help) {
  command_.get_option(name)->description(help);
}

void OptionSet::Footer(const std::string& text) { command_.footer(text); }

// The count is read when the returned function is called, not here: SetUpFrame asks for it before
// parsing and calls it in its runner. It holds a pointer to the option, so the command must still
// exist by then.
std::function<bool()> OptionSet::Given(const std::string& name) const {
  const CLI::Option* option = command_.get_option(name);
  return [option] { return option->count() > 0; };
}

// Looks the option up by address among those this very OptionSet offered; another one made over
// the same command does not know its words.
std::vector<std::string> OptionSet::WordsOf(const CLI::Option& option) const {
  for (const auto& [offered, words] : words_) {
    if (offered == &option) {
      return words;
    }
  }
  return {};
}

// The words are only recorded for WordsOf. CLI11 is not told of them, so parsing accepts a word
// outside the list and the option's reader has to check it.
void OptionSet::Offer(const CLI::Option* option, std::vector<std::string> words) {
  if (!words.empty()) {
    words_.emplace_back(option, std::move(words));
  }
}

}  // namespace segcode::cli
