// Test helper: segment flags from segment names, so a case reads like the digit it shows.
#pragma once

#include <algorithm>
#include <string_view>

#include "calculator/segment_code.h"

namespace segcode {

// Builds flags from space-separated segment names, so a case reads like the digit.
inline SegmentFlags Lit(std::string_view names) {
  SegmentFlags flags{};
  while (!names.empty()) {
    const std::size_t end = std::min(names.find(' '), names.size());
    const std::string_view name = names.substr(0, end);
    names.remove_prefix(std::min(end + 1, names.size()));
    if (name.empty()) {
      continue;
    }
    flags.at(name == "dp" ? 7 : static_cast<std::size_t>(name.at(0) - 'a')) = 1;
  }
  return flags;
}

}  // namespace segcode
