// Codes given as arguments or pasted into standard input, as decode, detect and convert take them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel_map.h"

namespace segcode::cli {

/// The codes of the arguments, each of which may hold several, or with no argument those of
/// standard input: a table pasted as it stands from C, Python or assembler source, or codes as
/// segcode-cli writes them. Throws UsageError quoting the first argument's text that is no code,
/// DataError for standard input's, with its line and column.
std::vector<std::uint8_t> ReadCodes(const std::vector<std::string>& arguments);

/// Checks --format of decode and detect, which read "map_seg7" from standard input only.
void CheckMapFormat(std::string_view format, const std::vector<std::string>& arguments);

/// A map_seg7 file from standard input, as the kernel's sysfs file gives it: exactly 128 bytes.
/// Throws DataError otherwise.
std::array<std::uint8_t, kKernelMapSize> ReadKernelMapInput();

}  // namespace segcode::cli
