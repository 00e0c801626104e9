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
#include "wide_options.h"

namespace segcode::cli {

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
