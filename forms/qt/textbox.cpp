// The text box, on Qt's line edit.
#include "textbox.h"

#include "text.h"

namespace forms {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::setUtf8Text(std::string_view text) {
  setText(toQString(text));
  // Qt leaves the caret after a new text, which scrolls a long line to its end; the user must
  // see where the line starts, such as the heading of the common-output table.
  setCursorPosition(0);
}

void TextBox::setAccessibleName(std::string_view name) { setAccessibleName(toQString(name)); }

}  // namespace forms
