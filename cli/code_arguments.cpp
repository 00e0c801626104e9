// Reading codes from the arguments or standard input.
#include "code_arguments.h"

#include <unistd.h>

#include <string_view>

#include "code_text.h"
#include "failure.h"
#include "input.h"

namespace segcode::cli {
namespace {

void ParseInto(std::string_view list, std::vector<std::uint8_t>& codes) {
  for (const std::string_view piece : SplitCodeList(list)) {
    const Expected<std::uint8_t> code = ParseCode(piece);
    if (!code) {
      throw UsageError(code.error());
    }
    codes.push_back(*code);
  }
}

}  // namespace

std::vector<std::uint8_t> ReadCodes(const std::vector<std::string>& arguments) {
  std::vector<std::uint8_t> codes;
  if (arguments.empty()) {
    std::string text;
    Input input(STDIN_FILENO);
    for (std::string_view piece = input.Read(); !piece.empty(); piece = input.Read()) {
      text += piece;
    }
    ParseInto(text, codes);
  } else {
    for (const std::string& argument : arguments) {
      ParseInto(argument, codes);
    }
  }
  return codes;
}

}  // namespace segcode::cli
