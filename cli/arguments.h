// Checks on the raw arguments that the option parser lets through, and on every option's value
// before it is converted.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace segcode::cli {

/// The word after which every argument is a text or a code, as POSIX utilities take it.
inline constexpr char kEndOfOptions[] = "--";

/// Refuses a long option written with "=" and nothing after it: "--wiring= 8" would otherwise
/// take "8" as the wiring. Stops at "--". Throws UsageError.
void RejectEmptyValues(std::span<char* const> arguments);

/// What is wrong with the value of an option that takes a count: anything but decimal digits (a
/// sign, a space, a base prefix) or a number above `most`; empty when nothing is, and for an empty
/// value, which is refused as every option's is. A good value is rewritten without leading zeros,
/// so that no later reading takes it as octal.
std::string CountProblem(std::string& value, std::uint64_t most);

}  // namespace segcode::cli
