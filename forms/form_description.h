// What a form is, whatever toolkit shows it. Holds nothing of any toolkit.
#pragma once

#include <string_view>

#include "geometry.h"

namespace forms {

struct FormDescription {
  /// The form's name, as the program and its tests know it.
  std::string_view name;
  /// The title, in UTF-8.
  std::string_view caption;
  TwipsSize clientSize;
  /// The program's icon, by its name among the program's resources.
  std::string_view icon;
};

}  // namespace forms
