// A captioned frame (a group box) that controls are placed in, from its top-left corner. Its
// controls are its child windows, so the option buttons in one frame form one group.
#pragma once

#include <string_view>

#include "control.h"

namespace forms {

class Frame : public Control, public Container {
public:
  Frame(Container& container, std::string_view name, TwipsRect rect, std::string_view caption);

  [[nodiscard]] HWND containerWindow() override { return hwnd(); }
  [[nodiscard]] Form& form() override { return container().form(); }
};

}  // namespace forms
