// The name a C array or a Python tuple takes: one the compiler or the interpreter accepts where
// the output puts it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace segcode::cli {

/// The language a name is written for.
enum class Language : std::uint8_t { C, Python };

/// Why `name` cannot name the array in `language`, or nothing when it can: not an identifier, a
/// keyword (of C and C++ for C, whose output is also compiled as C++), a name C reserves, or one
/// the C output already uses or needs.
std::optional<std::string> ArrayNameProblem(std::string_view name, Language language);

}  // namespace segcode::cli
