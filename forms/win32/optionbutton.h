// An option button: the option buttons of one frame form a group in which choosing one clears
// the others, and the keyboard's Tab enters the group at the selected one.
#pragma once

#include <string_view>

#include "control.h"

namespace forms {

class OptionButton : public Control {
public:
  OptionButton(Container& container, std::string_view name, TwipsRect rect,
               std::string_view caption);

  [[nodiscard]] bool isChecked() const;
  void setChecked(bool checked);

  void command(WORD code) override;

private:
  // The selected option is the group's only Tab stop.
  void keepTabStopAtSelection() const;
};

}  // namespace forms
