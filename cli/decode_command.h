// segcode-cli decode: what codes show, as segments, characters and, if asked, drawn digits, for
// digits of every kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "codes/code_text.h"
#include "display_options.h"
#include "kind_options.h"
#include "option_set.h"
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

/// Adds the command's options to `options` and returns what runs it with their values.
Runner SetUpDecode(OptionSet& options);

/// Runs the command; `terminal` says whether standard output is one, which turns the art on
/// unless --no-art is given. Throws UsageError or DataError.
void RunDecode(const DecodeOptions& options, bool terminal, Output& out);

/// The message of a code that lights `unused`, bits its wiring leaves unused: `wiring` names the
/// wiring ("wiring 'ht16k33'"), `number` counts the codes from 1.
std::string UnusedBitsMessage(SizedCode code, std::uint32_t unused, const std::string& wiring,
                              std::uint64_t number);

}  // namespace segcode::cli
