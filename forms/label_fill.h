// A label's fill and the rule that makes it a two-state control: once it is given the fill that
// counts as checked, the label is checked exactly while it shows that fill. Both backends' labels
// keep their fill in this, so the rule and what a change of fill is news of are written once.
#pragma once

#include <optional>

#include "colour.h"

namespace forms {

class LabelFill {
public:
  /// What setting a fill changed.
  struct Change {
    /// The fill is another colour: the label is to be painted again.
    bool repaint = false;
    /// The label went from checked to not, or back: news for assistive technology. One fill
    /// for another that is not the checked one is none.
    bool checkedState = false;
  };

  [[nodiscard]] Colour colour() const { return colour_; }

  /// Sets the fill; nothing changes when it is the colour already shown.
  Change set(Colour colour) {
    if (colour == colour_) {
      return {};
    }
    const bool wasChecked = isChecked();
    colour_ = colour;
    return {true, isCheckable() && isChecked() != wasChecked};
  }

  /// Makes the label checkable: checked exactly while its fill is `fill`.
  void setCheckedFill(Colour fill) { checkedFill_ = fill; }
  [[nodiscard]] bool isCheckable() const { return checkedFill_.has_value(); }
  [[nodiscard]] bool isChecked() const { return checkedFill_ == colour_; }

private:
  // A label is made with the face of a button, as a label of the toolkits' own is.
  Colour colour_ = system_colour::kButtonFace;
  std::optional<Colour> checkedFill_;
};

}  // namespace forms
