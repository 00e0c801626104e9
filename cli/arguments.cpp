// The arguments as the shell gave them, and the values of the options as they were typed.
#include "arguments.h"

#include <algorithm>
#include <string_view>

#include "failure.h"
#include "text/plain_text.h"

namespace segcode::cli {

// Goes through the raw words in order and throws at the first long option that ends in "=".
void RejectEmptyValues(std::span<char* const> arguments) {
  for (const char* argument : arguments) {
    const std::string_view word = argument;
    if (word == kEndOfOptions) {
      return;
    }
    // The size test asks for a name before the "=", so "--=" passes.
    if (word.size() > 3 && word.starts_with("--") && word.ends_with('=')) {
      const std::string_view option = word.substr(0, word.size() - 1);
      throw UsageError(EscapedText(option) + " needs a value after '='");
    }
  }
}

std::string CountProblem(std::string& value, std::uint64_t most) {
  if (value.empty()) {
    return "";  // refused with every other empty value once all are read
  }
  if (!std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return Quoted(value) + " is not a number: digits 0 to 9 only";
  }
  const std::size_t first = std::min(value.find_first_not_of('0'), value.size() - 1);
  std::uint64_t number = 0;
  for (const char c : std::string_view(value).substr(first)) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (digit > most || number > (most - digit) / 10) {
      return Quoted(value) + " is more than " + std::to_string(most);
    }
    number = number * 10 + digit;
  }
  value.erase(0, first);
  return "";
}

}  // namespace segcode::cli
