// A single-line text the user can edit and the program writes.
#pragma once

#include <string>
#include <string_view>

#include "control.h"

namespace forms {

class TextBox : public Control {
public:
  TextBox(Container& container, std::string_view name, TwipsRect rect, std::string_view text);

  /// Replaces the text; the line is shown from its start.
  void setUtf8Text(std::string_view text);
  [[nodiscard]] std::string utf8Text() const;
};

}  // namespace forms
