// segcode-cli detect: which wiring, polarity and drawing a table of codes was written for, as the
// options that make 'table' write it again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display_options.h"
#include "kind_options.h"
#include "option_set.h"
#include "output.h"

namespace segcode::cli {

struct DetectOptions {
  KindOptions kind;
  /// The font the table is in, for the wider kinds; seven-segment tables are tried in every one.
  std::optional<std::string> font;
  /// The characters the codes are for; by default as many of 0123456789ABCDEF as there are codes.
  std::optional<std::string> characters;
  /// "map_seg7" reads a kernel character map from standard input; empty reads codes as text.
  std::string format;
  /// Each may hold several codes; none reads them from standard input.
  std::vector<std::string> codes;
  /// With a text the codes are a board's memory image of it (see board_detect_command.h).
  std::optional<std::string> image;
  /// With --image: the wiring the board is known to have.
  std::optional<std::string> wiring;
  /// With --image: how the text is drawn, as the commands that write codes take it, with --font.
  bool noTails = false;
  bool hookedSeven = false;
  /// Each "C=SEGMENTS".
  std::vector<std::string> shapes;
};

/// Adds the command's options to `options` and returns what runs it with their values.
Runner SetUpDetect(OptionSet& options);

/// Runs the command: with exactly one fit, writes its options as one line and returns the notes
/// for standard error (letters drawn in their other case, the slip of a wiring). With --image, the
/// board's layout (see board_detect_command.h). Throws UsageError, or DataError when several
/// wirings or none fit, saying which characters would decide or which codes are wrong.
std::vector<std::string> RunDetect(const DetectOptions& options, Output& out);

}  // namespace segcode::cli
