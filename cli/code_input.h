// Codes given as arguments or streamed from standard input, as decode, detect and convert take
// them: the one place that reads them.
#pragma once

#include <string>
#include <vector>

#include "code_scanner.h"
#include "output.h"

namespace segcode::cli {

/// Hands the codes of the arguments, each of which may hold several ("{0x3F, 0x06};" works), to
/// `sink`, and then one line end: the arguments are one line. Throws UsageError quoting the first
/// text that is no code.
///
/// With no argument, hands over the codes of standard input as it is read, with a line end after
/// each of its lines, and writes `out`'s complete lines before each read, so that a pipe sees each
/// line's output as soon as its input came. Throws DataError naming the line and column of the
/// first text that is no code.
void ReadCodes(const std::vector<std::string>& arguments, CodeScanner::Sink& sink, Output& out);

}  // namespace segcode::cli
