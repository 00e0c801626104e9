// The combo box on Windows' drop-down combo box. A choice from the list, by mouse or by the
// arrow keys, arrives as CBN_SELCHANGE; typing arrives as CBN_EDITCHANGE and never selects.
#include "combobox.h"

#include <commctrl.h>
#include <windowsx.h>

#include "form.h"
#include "text.h"

namespace forms {
namespace {

// How many items the open list shows at once.
constexpr int kVisibleItems = 10;

}  // namespace

ComboBox::ComboBox(Container& container, std::string_view name, TwipsRect rect,
                   std::string_view text)
    : Control(container, name, rect), text_(text) {
  create(0, L"COMBOBOX", toUtf16(text), WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL);
  // Version 6 of the control sizes the open list by this count, not by the window's height.
  SendMessageW(hwnd(), CB_SETMINVISIBLE, kVisibleItems, 0);
  place(container.form().dpi(), container.form().font());
}

void ComboBox::appendItem(std::string_view text) {
  const std::wstring item = toUtf16(text);
  ComboBox_AddString(hwnd(), item.c_str());
  // The item equal to the text becomes the current one, so the arrow keys go on from there.
  // Selecting it writes the same text into the field and notifies nobody.
  const std::wstring field = toUtf16(text_);
  const int index = ComboBox_FindStringExact(hwnd(), -1, field.c_str());
  if (index != CB_ERR) {
    ComboBox_SetCurSel(hwnd(), index);
  }
}

void ComboBox::place(int dpi, HFONT font) {
  Control::place(dpi, font);
  fitHeight(twipsToPixels(rect().height, dpi));
}

// A drop-down combo box is as high as its font makes it; its window's height is that of the
// open list (before version 6 of the control). The list is made to show kVisibleItems items and
// then the field is set to the height of the rectangle. What the field's height counts differs
// between implementations of the control, so it is corrected by what the box then measures.
void ComboBox::fitHeight(int height) {
  const auto closedSize = [this] {
    RECT closed{};
    GetWindowRect(hwnd(), &closed);
    return SIZE{closed.right - closed.left, closed.bottom - closed.top};
  };
  const auto itemHeight = static_cast<int>(SendMessageW(hwnd(), CB_GETITEMHEIGHT, 0, 0));
  SetWindowPos(hwnd(), nullptr, 0, 0, closedSize().cx, height + kVisibleItems * itemHeight + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const auto fieldHeight = static_cast<int>(SendMessageW(hwnd(), CB_GETITEMHEIGHT, -1, 0));
  int wanted = fieldHeight + height - closedSize().cy;
  for (int attempt = 0; attempt < 4 && wanted > 0; ++attempt) {
    SendMessageW(hwnd(), CB_SETITEMHEIGHT, -1, wanted);
    const int got = closedSize().cy;
    if (got == height) {
      break;
    }
    wanted += height - got;
  }
}

void ComboBox::readField() {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd())) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd(), text.data(), static_cast<int>(text.size()))));
  text_ = toUtf8(text);
}

void ComboBox::command(WORD code) {
  switch (code) {
    case CBN_SELCHANGE: {
      // The field takes the chosen item's text only after this notification.
      const int index = ComboBox_GetCurSel(hwnd());
      if (index == CB_ERR) {
        return;
      }
      std::wstring item(static_cast<std::size_t>(ComboBox_GetLBTextLen(hwnd(), index)) + 1, L'\0');
      item.resize(static_cast<std::size_t>(ComboBox_GetLBText(hwnd(), index, item.data())));
      text_ = toUtf8(item);
      if (clicked_) {
        clicked_();
      }
      return;
    }
    case CBN_EDITCHANGE:
    case CBN_KILLFOCUS:
      readField();
      return;
    default:
      return;
  }
}

}  // namespace forms
