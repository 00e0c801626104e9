// The options that say which kind of digit a command works on, shared by the commands of digits:
// the kind, the naming of the segments and the byte order of raw codes.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "digit/digit_kind.h"

namespace segcode::cli {

/// The kind of digit as the command line gives it.
struct KindOptions {
  /// --segments: 7, 14 or 16; when not given, a wiring may imply it.
  std::optional<std::string> segments;
  /// --names: kernel or adafruit.
  std::optional<std::string> names;
  /// --byte-order: little or big, for raw codes wider than a byte.
  std::optional<std::string> byteOrder;
};

class OptionSet;

/// Adds --segments and --names; --font, with `fontHelp`, where a command has no display options
/// to give it; and --byte-order where raw codes are written.
void AddKindOptions(OptionSet& options, KindOptions& kind, bool byteOrder,
                    std::optional<std::string>* font = nullptr, const std::string& fontHelp = {});

/// The kind the command works on: --segments, or the kind a preset or a list of segment names
/// given as `wirings` implies, or seven. Throws UsageError for a --segments that is no kind, or
/// --names or --byte-order given for seven segments.
DigitKind ResolveKind(const KindOptions& options,
                      std::initializer_list<const std::optional<std::string>*> wirings);

/// Reads --names, the kernel's by default; throws UsageError.
SegmentNames NamesOf(const KindOptions& options);
/// Reads --byte-order: whether raw codes go out big-endian. Throws UsageError.
bool BigEndian(const KindOptions& options);

}  // namespace segcode::cli
