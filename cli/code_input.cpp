// Reading codes: the arguments parsed whole, standard input scanned a line at a time.
#include "code_input.h"

#include <unistd.h>

#include <string_view>

#include "code_text.h"
#include "failure.h"
#include "input.h"

namespace segcode::cli {

void ReadCodes(const std::vector<std::string>& arguments, CodeScanner::Sink& sink, Output& out) {
  if (!arguments.empty()) {
    for (const std::string& argument : arguments) {
      for (const std::string_view piece : SplitCodeList(argument)) {
        const Expected<std::uint8_t> code = ParseCode(piece);
        if (!code) {
          throw UsageError(code.error());
        }
        sink.OnCode(*code);
      }
    }
    sink.OnLineEnd();
    return;
  }
  CodeScanner scanner;
  Input input(STDIN_FILENO);
  while (true) {
    out.WriteComplete();
    std::string_view piece = input.Read();
    if (piece.empty()) {
      break;
    }
    // A line at a time, the end of the piece being the start of a line that goes on.
    while (!piece.empty()) {
      const std::size_t end = piece.find('\n');
      const std::size_t length = end == std::string_view::npos ? piece.size() : end + 1;
      if (!scanner.Feed(piece.substr(0, length), sink)) {
        throw DataError(scanner.error());
      }
      piece.remove_prefix(length);
    }
  }
  if (!scanner.Finish(sink)) {
    throw DataError(scanner.error());
  }
}

}  // namespace segcode::cli
