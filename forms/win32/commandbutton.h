// A push button that reports a click.
#pragma once

#include <functional>
#include <string_view>

#include "control.h"

namespace forms {

class CommandButton : public Control {
public:
  CommandButton(Container& container, std::string_view name, TwipsRect rect,
                std::string_view caption);

  void onClick(std::function<void()> handler) { clicked_ = std::move(handler); }
  void command(WORD code) override;

private:
  std::function<void()> clicked_;
};

}  // namespace forms
