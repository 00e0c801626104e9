// The text box on Windows' edit control.
#include "textbox.h"

#include "text.h"

namespace forms {

// Wraps a single-line edit control that holds the only copy of the text, converted on each write
// and read.
TextBox::TextBox(Container& container, std::string_view name, TwipsRect rect, std::string_view text)
    : Control(container, name, rect) {
  create(WS_EX_CLIENTEDGE, L"EDIT", toUtf16(text), WS_TABSTOP | ES_AUTOHSCROLL);
}

void TextBox::setUtf8Text(std::string_view text) { SetWindowTextW(hwnd(), toUtf16(text).c_str()); }

std::string TextBox::utf8Text() const {
  // The extra place is for the terminator, which the resize then drops: "abc" needs 4 and ends as
  // 3.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd())) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd(), text.data(), static_cast<int>(text.size()))));
  return toUtf8(text);
}

}  // namespace forms
