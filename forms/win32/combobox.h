// An editable combo box whose text the program reads, whose list it appends to, and which
// reports a click only when the user chooses an item of that list: with the mouse in the
// drop-down or with the arrow keys. Typing, Return and leaving the field never raise it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "control.h"

namespace forms {

class ComboBox : public Control {
public:
  ComboBox(Container& container, std::string_view name, TwipsRect rect, std::string_view text);

  /// Appends an item at the end of the list; the text in the field stays as it is.
  void appendItem(std::string_view text);
  /// The text of the field, kept up to date as it changes, so that a reader polling it many
  /// times a second converts nothing.
  [[nodiscard]] const std::string& utf8Text() const { return text_; }

  void onClick(std::function<void()> handler) { clicked_ = std::move(handler); }

  void place(int dpi, HFONT font) override;
  void command(WORD code) override;

private:
  void readField();
  void fitHeight(int height);

  std::string text_;
  std::function<void()> clicked_;
};

}  // namespace forms
