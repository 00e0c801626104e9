// The arguments as the shell gave them.
#include "arguments.h"

#include <string>
#include <string_view>

#include "failure.h"
#include "text/plain_text.h"

namespace segcode::cli {

void RejectEmptyValues(std::span<char* const> arguments) {
  for (const char* argument : arguments) {
    const std::string_view word = argument;
    if (word == kEndOfOptions) {
      return;
    }
    if (word.size() > 3 && word.starts_with("--") && word.ends_with('=')) {
      const std::string_view option = word.substr(0, word.size() - 1);
      throw UsageError(EscapedText(option) + " needs a value after '='");
    }
  }
}

}  // namespace segcode::cli
