// segcode-cli decode: what codes show, as segments, characters and, if asked, drawn digits, for
// digits of every kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display_options.h"
#include "output.h"

namespace segcode::cli {

struct DecodeOptions {
  DisplayOptions display;
  KindOptions kind;
  bool art = false;
  bool noArt = false;
  /// "map_seg7" reads a kernel character map from standard input; empty reads codes as text.
  std::string format;
  /// A map_seg14 file to read, "-" for standard input.
  std::optional<std::string> map;
  /// Each may hold several codes; none reads them from standard input.
  std::vector<std::string> codes;
};

/// Runs the command; `terminal` says whether standard output is one, which turns the art on
/// unless --no-art is given. Throws UsageError or DataError.
void RunDecode(const DecodeOptions& options, bool terminal, Output& out);

/// Reads a code of `display` back as the segments the reader sees; throws DataError for a code
/// that sets a bit the wiring leaves unused. `place` names the code in the message ("code 2"),
/// `wiring` the wiring ("wiring 'ht16k33'").
DigitMask ReadBack(const Display& display, std::uint32_t code, const std::string& place,
                   const std::string& wiring);

}  // namespace segcode::cli
