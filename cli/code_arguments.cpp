// Reading codes from the arguments or standard input.
#include "code_arguments.h"

#include <unistd.h>

#include <string>
#include <string_view>

#include "code_scanner.h"
#include "failure.h"
#include "formats.h"
#include "input.h"
#include "plain_text.h"

namespace segcode::cli {
namespace {

// Collects codes into one list from arguments or standard input, and reads a whole map_seg7 file
// as bytes. CodeScanner does the parsing and pushes each code through this sink into the caller's
// vector, which must outlive the sink. Line ends are dropped, since the result is one flat list.
// Scanner errors become exceptions, so codes gathered before a failure are not returned.
struct CodeList final : CodeScanner::Sink {
  explicit CodeList(std::vector<std::uint8_t>& into) : codes(&into) {}
  void OnCode(std::uint8_t code) override { codes->push_back(code); }
  void OnLineEnd() override {}
  std::vector<std::uint8_t>* codes;
};

// An argument's error names the argument instead of a line; one that is the bad code itself needs
// no place at all.
std::string ArgumentError(const std::string& error, std::size_t number,
                          const std::string& argument) {
  const std::string quoted = Quoted(argument);
  const std::string whole = quoted + " (line 1, column 1)";
  // When the argument is itself the bad code, its place says nothing new, so only the place is cut
  // out and the quoted text and the reason remain.
  if (error.starts_with(whole)) {
    return quoted + error.substr(whole.size());
  }
  const std::size_t place = error.find(" (line ");
  // An argument with line breaks keeps the scanner's line and column, because the column alone
  // would not find the spot.
  if (place == std::string::npos || argument.find('\n') != std::string::npos) {
    return "CODE " + std::to_string(number) + ": " + error;
  }
  return error.substr(0, place) + " (CODE " + std::to_string(number) + ", " +
         error.substr(error.find("column", place));
}

}  // namespace

std::vector<std::uint8_t> ReadCodes(const std::vector<std::string>& arguments) {
  std::vector<std::uint8_t> codes;
  CodeList sink(codes);
  if (arguments.empty()) {
    // One scanner serves all pieces, since a read may end in the middle of a code. Finish then
    // settles what the last piece left open, and is skipped once Feed has failed.
    CodeScanner scanner;
    Input input(STDIN_FILENO);
    bool ok = true;
    for (std::string_view piece = input.Read(); ok && !piece.empty(); piece = input.Read()) {
      ok = scanner.Feed(piece, sink);
    }
    if (!ok || !scanner.Finish(sink)) {
      throw DataError("standard input: " + scanner.error());
    }
  } else {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      CodeScanner scanner;
      if (!scanner.Feed(arguments[i], sink) || !scanner.Finish(sink)) {
        throw UsageError(ArgumentError(scanner.error(), i + 1, arguments[i]));
      }
    }
  }
  return codes;
}

void CheckMapFormat(std::string_view format, const std::vector<std::string>& arguments) {
  if (format != InfoOf(Format::MapSeg7).name) {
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
    // Reading stops once the size is exceeded, so endless input is not gathered. At exactly the
    // right size it goes on, because only the end of input proves that nothing follows.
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
