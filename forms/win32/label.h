// A plain rectangle with a fixed single border and a fill colour the program reads and writes,
// which reports a click. A label can also stand for a two-state control, checked while it shows
// one fill: screen readers then read it as a check box (through MSAA) and can click it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "colour.h"
#include "control.h"
#include "label_fill.h"

namespace forms {

class LabelAccessible;

class Label : public Control {
public:
  Label(Container& container, std::string_view name, TwipsRect rect, std::string_view text);
  ~Label() override;

  [[nodiscard]] Colour fillColour() const { return fill_.colour(); }
  /// Repaints only when the colour really changes.
  void setFillColour(Colour colour);

  /// Makes the label checkable: checked exactly while its fill is `fill`. Screen readers learn
  /// of every change of that state, and the label's default action is a click.
  void setCheckedFill(Colour fill) { fill_.setCheckedFill(fill); }
  [[nodiscard]] bool isCheckable() const { return fill_.isCheckable(); }
  [[nodiscard]] bool isChecked() const { return fill_.isChecked(); }

  /// The label's own accessible object answers with it.
  void setAccessibleName(std::string_view name) override { accessibleName_ = name; }
  [[nodiscard]] const std::string& accessibleName() const { return accessibleName_; }

  void onClick(std::function<void()> handler) { clicked_ = std::move(handler); }
  /// Does what a click with the mouse does.
  void click() {
    if (clicked_) {
      clicked_();
    }
  }

  /// The window class's extra bytes hold the fill (as 0x00BBGGRR) at this offset, where tools
  /// outside the program can read it.
  static constexpr int kFillOffset = 0;

private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void paint();

  LabelFill fill_;
  std::string accessibleName_;
  std::function<void()> clicked_;
  bool pressed_ = false;
  LabelAccessible* accessible_ = nullptr;
};

}  // namespace forms
