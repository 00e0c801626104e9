// segcode-cli detect --image TEXT: the layout of a board from the memory image its driver wrote
// for TEXT, as the options that make 'frame' write it again.
#pragma once

#include "detect_command.h"
#include "digit/digit_kind.h"
#include "output.h"

namespace segcode::cli {

/// Writes "--board DESCRIPTION --wiring W" (and --anode, and for wide digits --font) when exactly
/// one layout of digits of `kind` fits. Throws UsageError, or DataError when none or several fit,
/// saying what would decide.
void RunBoardDetect(DigitKind kind, const DetectOptions& options, Output& out);

}  // namespace segcode::cli
