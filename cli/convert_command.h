// segcode-cli convert: codes moved from one board to another, the same segments lit, for digits of
// every kind.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display_options.h"
#include "kind_options.h"
#include "option_set.h"
#include "output.h"

namespace segcode::cli {

/// The name of the array when --name is not given.
inline constexpr std::string_view kConvertArrayName = "segcode_codes";

struct ConvertOptions {
  std::optional<std::string> from;
  bool fromAnode = false;
  std::optional<std::string> to;
  bool toAnode = false;
  KindOptions kind;
  /// The font the comments of an array name the codes' characters in.
  std::optional<std::string> font;
  std::string format = "hex";
  /// The array's name; only the c and python formats have one.
  std::optional<std::string> name;
  /// Each may hold several codes; none reads them from standard input.
  std::vector<std::string> codes;
};

/// Adds the command's options to `options` and returns what runs it with their values.
Runner SetUpConvert(OptionSet& options);

/// Runs the command. Throws UsageError or DataError.
void RunConvert(const ConvertOptions& options, Output& out);

}  // namespace segcode::cli
