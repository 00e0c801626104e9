// Reading codes from the arguments or standard input.
#include "code_arguments.h"

#include <unistd.h>

#include <string>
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

void CheckMapFormat(std::string_view format, const std::vector<std::string>& arguments) {
  if (format != "map_seg7") {
    throw UsageError("--format '" + std::string(format) +
                     "': codes are read as text, or as a map_seg7 file with -f map_seg7");
  }
  if (!arguments.empty()) {
    throw UsageError("CODE: a map_seg7 file is read from standard input");
  }
}

std::array<std::uint8_t, kKernelMapSize> ReadKernelMapInput() {
  std::string bytes;
  Input input(STDIN_FILENO);
  for (std::string_view piece = input.Read(); !piece.empty(); piece = input.Read()) {
    bytes += piece;
    if (bytes.size() > kKernelMapSize) {
      break;
    }
  }
  if (bytes.size() != kKernelMapSize) {
    throw DataError("standard input: a map_seg7 file is " + std::to_string(kKernelMapSize) +
                    " bytes, not " +
                    (bytes.size() > kKernelMapSize ? "more" : std::to_string(bytes.size())));
  }
  std::array<std::uint8_t, kKernelMapSize> map{};
  for (std::size_t i = 0; i < map.size(); ++i) {
    map[i] = static_cast<std::uint8_t>(bytes[i]);
  }
  return map;
}

}  // namespace segcode::cli
