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

}  // namespace

void ReadCodes(const std::vector<std::string>& arguments, std::size_t width,
               CodeScanner::Sink& sink, Output& out) {
  if (!arguments.empty()) {
    // Each argument is read as pasted text of its own, and all of them make one line.
    struct NoLineEnds final : CodeScanner::Sink {
      explicit NoLineEnds(CodeScanner::Sink& to) : sink(&to) {}
      void OnCode(std::uint32_t code) override { sink->OnCode(code); }
      void OnLineEnd() override {}
      CodeScanner::Sink* sink;
    };
    NoLineEnds codes(sink);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      CodeScanner scanner(PolarityWords(), width);
      if (!scanner.Feed(arguments[i], codes) || !scanner.Finish(codes)) {
        throw UsageError(ArgumentError(scanner.error(), i + 1, arguments[i]));
      }
    }
    sink.OnLineEnd();
    return;
  }
  CodeScanner scanner(PolarityWords(), width);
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
