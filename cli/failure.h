// The two ways a command fails: a usage error (exit status 2, nothing written) and a data error
// (exit status 1, complete lines before it kept).
#pragma once

#include <stdexcept>
#include <string>

namespace segcode::cli {

/// Exit status of a command that did its work.
inline constexpr int kExitOk = 0;
/// Exit status when the data cannot be encoded: a character without a shape, bytes not UTF-8.
inline constexpr int kExitData = 1;
/// Exit status of a usage error: a bad option, wiring, code, format or name.
inline constexpr int kExitUsage = 2;

/// A bad command line; the message names the argument and says what is wrong.
class UsageError : public std::runtime_error {
public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

/// Data that cannot be encoded or read; the message names the place.
class DataError : public std::runtime_error {
public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace segcode::cli
