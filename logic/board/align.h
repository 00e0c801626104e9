// Where a text shorter than the board goes, and the words that name each side.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace segcode {

/// Where a text shorter than the board goes.
enum class Align : std::uint8_t { Left, Right };

/// A side with the word options give it.
struct AlignName {
  std::string_view name;
  Align align;
};

/// The sides, the default first.
std::span<const AlignName> Aligns();

/// The side called `name` (exact, lower case), or nothing.
std::optional<Align> AlignNamed(std::string_view name);

}  // namespace segcode
