// Reading codes: the arguments parsed whole, standard input scanned a line at a time.
#include "code_input.h"

#include <unistd.h>

#include <fstream>
#include <string_view>
#include <utility>

#include "calculator/character_tables.h"
#include "failure.h"
#include "font/seg14_map.h"
#include "formats.h"
#include "input.h"
#include "small_file.h"
#include "text/plain_text.h"

namespace segcode::cli {
namespace {

// An argument's error names the argument instead of a line; one that is the bad code itself needs
// no place at all.
std::string ArgumentError(const std::string& error, std::size_t number,
                          const std::string& argument) {
  const std::string quoted = Quoted(argument);
  const std::string whole = quoted + " (line 1, column 1)";
  if (error.starts_with(whole)) {
    return quoted + error.substr(whole.size());
  }
  const std::size_t place = error.find(" (line ");
  if (place == std::string::npos || argument.find('\n') != std::string::npos) {
    return "CODE " + std::to_string(number) + ": " + error;
  }
  return error.substr(0, place) + " (CODE " + std::to_string(number) + ", " +
         error.substr(error.find("column", place));
}

// What a text with no code is told; every command that reads codes says it the same way.
constexpr std::string_view kNoCode = ": codes are numbers such as 0x3F, 0b00111111 or 63";
// The arguments quoted in that message: enough of them to know them by.
constexpr std::size_t kQuotedOfArguments = 40;

std::string QuotedArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    text += (text.empty() ? "" : " ") + argument;
  }
  if (text.size() <= kQuotedOfArguments) {
    return Quoted(text);
  }
  // Cut between characters, not inside one.
  std::size_t cut = kQuotedOfArguments;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
    --cut;
  }
  const std::string start = Quoted(std::string_view(text).substr(0, cut));
  return start.substr(0, start.size() - 1) + "...'";
}

// Passes the codes on and counts them and the lines.
class Counted final : public CodeScanner::Sink {
public:
  explicit Counted(CodeScanner::Sink& to, bool lineEnds) : sink_(&to), lineEnds_(lineEnds) {}
  void OnCode(std::uint32_t code) override {
    ++codes;
    sink_->OnCode(code);
  }
  void OnLineEnd() override {
    ++lines;
    if (lineEnds_) {
      sink_->OnLineEnd();
    }
  }
  std::size_t codes = 0;
  std::size_t lines = 0;

private:
  CodeScanner::Sink* sink_;
  bool lineEnds_;
};

}  // namespace

void ReadCodes(const std::vector<std::string>& arguments, std::size_t width,
               CodeScanner::Sink& sink, Output& out) {
  if (!arguments.empty()) {
    // Each argument is read as pasted text of its own, and all of them make one line.
    Counted codes(sink, false);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      CodeScanner scanner(PolarityWords(), width);
      if (!scanner.Feed(arguments[i], codes) || !scanner.Finish(codes)) {
        throw UsageError(ArgumentError(scanner.error(), i + 1, arguments[i]));
      }
    }
    // Text that is read as nothing at all is most likely not what was meant.
    if (codes.codes == 0) {
      throw DataError("CODE: no code in " + QuotedArguments(arguments) + std::string(kNoCode));
    }
    sink.OnLineEnd();
    return;
  }
  CodeScanner scanner(PolarityWords(), width);
  Counted codes(sink, true);
  bool text = false;
  Input input(STDIN_FILENO);
  while (true) {
    out.WriteComplete();
    const std::string_view piece = input.Read();
    if (piece.empty()) {
      break;
    }
    text = text || piece.find_first_not_of(" \t\n\r\v\f") != std::string_view::npos;
    if (!scanner.Feed(piece, codes)) {
      throw DataError(scanner.error());
    }
  }
  if (!scanner.Finish(codes)) {
    throw DataError(scanner.error());
  }
  // An empty input is nothing to read; a text with no code in it is most likely not a table.
  if (text && codes.codes == 0) {
    throw DataError("standard input: no code in " + std::to_string(codes.lines) +
                    (codes.lines == 1 ? " line" : " lines") + std::string(kNoCode));
  }
}

void CheckMapFormat(std::string_view format, DigitKind kind,
                    const std::vector<std::string>& arguments) {
  if (format != InfoOf(Format::MapSeg7).name) {
    throw UsageError("--format '" + std::string(format) +
                     "': codes are read as text, or as a map_seg7 file with -f map_seg7");
  }
  CheckFormatKind(Format::MapSeg7, kind);
  if (!arguments.empty()) {
    throw UsageError("CODE: a map_seg7 file is read from standard input");
  }
}

std::array<std::uint8_t, kKernelMapSize> ReadKernelMapInput() {
  const std::string bytes = Input(STDIN_FILENO).ReadAtMost(kKernelMapSize);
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

std::string ReadMapFile(const std::string& path, std::size_t size, std::string_view what) {
  const std::string named = "--map " + Quoted(path) + ": ";
  std::string bytes;
  if (path == "-") {
    bytes = Input(STDIN_FILENO).ReadAtMost(size);
  } else {
    SmallFile file = ReadSmallFile(path, size);
    if (file.status == SmallFile::Status::Directory) {
      throw DataError(named + "a directory, not a " + std::string(what) + " file");
    }
    if (file.status == SmallFile::Status::Unreadable) {
      throw DataError(named + "cannot be read");
    }
    bytes = std::move(file.bytes);
  }
  if (bytes.size() > size) {
    throw DataError(named + "a " + std::string(what) + " file has " + std::to_string(size) +
                    " bytes, not more");
  }
  return bytes;
}

}  // namespace segcode::cli
