// segcode-cli table: the codes of a set of characters, by default "0" to "F", for pasting into
// firmware, for digits of every kind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "display_options.h"
#include "kind_options.h"
#include "option_set.h"
#include "output.h"

namespace segcode::cli {

/// The name of the array when --name is not given.
inline constexpr std::string_view kTableArrayName = "segcode_font";

struct TableOptions {
  DisplayOptions display;
  KindOptions kind;
  std::string format = "c";
  /// The array's name; only the c and python formats have one.
  std::optional<std::string> name;
  bool all = false;
  bool progmem = false;
  std::optional<std::string> characters;
};

/// Adds the command's options to `options` and returns what runs it with their values.
Runner SetUpTable(OptionSet& options);

/// Runs the command. Throws UsageError or DataError.
void RunTable(const TableOptions& options, Output& out);

}  // namespace segcode::cli
