// segcode-cli decode: what codes show, as segments, characters and, if asked, drawn digits.
#pragma once

#include <string>
#include <vector>

#include "display_options.h"
#include "option_set.h"
#include "output.h"

namespace segcode::cli {

struct DecodeOptions {
  DisplayOptions display;
  bool art = false;
  bool noArt = false;
  /// "map_seg7" reads a kernel character map from standard input; empty reads codes as text.
  std::string format;
  /// Each may hold several codes; none reads them from standard input.
  std::vector<std::string> codes;
};

/// Adds the command's options to `options` and returns what runs it with their values.
Runner SetUpDecode(OptionSet& options);

/// Runs the command; `terminal` says whether standard output is one, which turns the art on
/// unless --no-art is given. Throws UsageError or DataError.
void RunDecode(const DecodeOptions& options, bool terminal, Output& out);

}  // namespace segcode::cli
