// The commands for fourteen- and sixteen-segment digits: the same options and formats as for
// seven, with the wider codes, the segment names of either scheme and the byte order of raw codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert_command.h"
#include "decode_command.h"
#include "detect_command.h"
#include "digit/wide_segments.h"
#include "digit/wide_wiring.h"
#include "encode_command.h"
#include "font/wide_font.h"
#include "output.h"
#include "table_command.h"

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

/// The values --segments takes and those of --names and --byte-order, the default first.
inline constexpr std::string_view kSegmentsValues[] = {"7", "14", "16"};
inline constexpr std::string_view kNamesValues[] = {"kernel", "adafruit"};
inline constexpr std::string_view kByteOrderValues[] = {"little", "big"};

/// The kind of digit the command works on: --segments, or the kind a wide preset or a list of
/// wide segment names given as `wirings` implies, or seven. Throws UsageError for a --segments
/// that is no kind, or --names or --byte-order given for seven segments.
DigitKind ResolveKind(const WideOptions& wide, std::initializer_list<const std::string*> wirings);

/// The display options checked for a board of wide digits of `kind`: the board's default wiring
/// unless --wiring was given, which must fit the board's digits.
struct WideDisplay {
  WideWiring wiring;
  Polarity polarity;
  Mounting mounting;
  PointMode point;
  WideFont font;
};

/// Checks the display options for wide digits of `kind` that hold codes of up to `codeBits`;
/// throws UsageError naming the option.
WideDisplay ResolveWideDisplay(DigitKind kind, const DisplayOptions& display, bool wiringGiven,
                               std::size_t codeBits);

/// Run the commands for a fourteen- or sixteen-segment `kind`. Throw UsageError or DataError.
void RunWideEncode(DigitKind kind, const EncodeOptions& options, const WideOptions& wide,
                   Output& out);
void RunWideTable(DigitKind kind, const TableOptions& options, const WideOptions& wide,
                  Output& out);
void RunWideDecode(DigitKind kind, const DecodeOptions& options, const WideOptions& wide,
                   bool terminal, Output& out);
std::vector<std::string> RunWideDetect(DigitKind kind, const DetectOptions& options,
                                       const WideOptions& wide, Output& out);
void RunWideConvert(DigitKind kind, const ConvertOptions& options, const WideOptions& wide,
                    Output& out);

}  // namespace segcode::cli
