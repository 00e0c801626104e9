// Codes given as arguments or pasted into standard input, as decode, detect and convert take them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace segcode::cli {

/// The codes of the arguments, each of which may hold several ("{0x3F, 0x06};" works), or with no
/// argument those of standard input, read whole: a pasted table is small. Throws UsageError
/// quoting the first text that is no code.
std::vector<std::uint8_t> ReadCodes(const std::vector<std::string>& arguments);

}  // namespace segcode::cli
