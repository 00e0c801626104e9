// segcode-cli table: the codes of a set of characters, by default "0" to "F", for pasting into
// firmware.
#pragma once

#include <optional>
#include <string>

#include "display_options.h"
#include "output.h"

namespace segcode::cli {

struct TableOptions {
  DisplayOptions display;
  std::string format = "c";
  /// The array's name; only the c and python formats have one.
  std::optional<std::string> name;
  bool all = false;
  bool progmem = false;
  std::optional<std::string> characters;
};

/// Runs the command. Throws UsageError or DataError.
void RunTable(const TableOptions& options, Output& out);

}  // namespace segcode::cli
