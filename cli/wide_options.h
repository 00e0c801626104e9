// The options of fourteen- and sixteen-segment digits that several commands share: the kind of
// digit, the naming of the segments, the byte order of raw codes and, where a command has no
// display options, the font.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "digit/wide_segments.h"

namespace segcode::cli {

/// The options only wide digits take, as the command line gives them.
struct WideOptions {
  /// --segments: 7, 14 or 16; when not given, the wiring may imply it.
  std::optional<std::string> segments;
  /// --names: kernel or adafruit.
  std::optional<std::string> names;
  /// --byte-order: little or big, for -f raw.
  std::optional<std::string> byteOrder;
  /// --font: a wide font's name (segcode, linux).
  std::optional<std::string> font;
  /// --map: a map_seg14 file for decode to read, "-" for standard input.
  std::optional<std::string> map;
};

class OptionSet;

/// Adds --segments and --names; --byte-order where raw codes are written, and --font where the
/// command has no display options to give it.
void AddWideOptions(OptionSet& options, WideOptions& wide, bool byteOrder, bool font);

/// The fonts of every wide kind, each that only some kinds have named with them: "segcode
/// (default) or, for 14, linux (the kernel's)".
std::string WideFontHelp();

/// The kind of digit the command works on: --segments, or the kind a wide preset or a list of
/// wide segment names given as `wirings` implies, or seven. Throws UsageError for a --segments
/// that is no kind, or --names or --byte-order given for seven segments.
DigitKind ResolveKind(const WideOptions& wide, std::initializer_list<const std::string*> wirings);

/// Reads --names; throws UsageError.
SegmentNames NamesOf(const WideOptions& wide);
/// Reads --byte-order: whether raw codes go out big-endian. Throws UsageError.
bool BigEndian(const WideOptions& wide);

}  // namespace segcode::cli
