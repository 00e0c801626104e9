// segcode-cli encode: the codes of texts, from the arguments or streamed from standard input.
#pragma once

#include <string>
#include <vector>

#include "display_options.h"
#include "output.h"

namespace segcode::cli {

struct EncodeOptions {
  DisplayOptions display;
  std::string format = "hex";
  std::string unknown = "error";
  bool progmem = false;
  std::string name = "segcode_text";
  /// Joined with single spaces; none, or "-" alone, reads standard input.
  std::vector<std::string> texts;
};

/// Runs the command. Throws UsageError or DataError.
void RunEncode(const EncodeOptions& options, Output& out);

}  // namespace segcode::cli
