// Checks on the raw arguments that the option parser lets through.
#pragma once

#include <span>

namespace segcode::cli {

/// The word after which every argument is a text or a code, as POSIX utilities take it.
inline constexpr char kEndOfOptions[] = "--";

/// Refuses a long option written with "=" and nothing after it: "--wiring= 8" would otherwise
/// take "8" as the wiring. Stops at "--". Throws UsageError.
void RejectEmptyValues(std::span<char* const> arguments);

}  // namespace segcode::cli
