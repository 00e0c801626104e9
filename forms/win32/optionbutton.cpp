// Option buttons on Windows' automatic radio buttons.
#include "optionbutton.h"

#include <array>

#include "text.h"

namespace forms {
namespace {

bool isOptionButton(HWND hwnd) {
  std::array<wchar_t, 16> name{};
  GetClassNameW(hwnd, name.data(), static_cast<int>(name.size()));
  return CompareStringOrdinal(name.data(), -1, L"Button", -1, TRUE) == CSTR_EQUAL &&
         (GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

void setTabStop(HWND hwnd, bool tabStop) {
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  SetWindowLongW(hwnd, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

}  // namespace

OptionButton::OptionButton(Container& container, std::string_view name, TwipsRect rect,
                           std::string_view caption)
    : Control(container, name, rect) {
  // The first option of a frame starts its group; the frame holds nothing else that could be in
  // it.
  const bool first = GetWindow(container.containerWindow(), GW_CHILD) == nullptr;
  create(0, L"BUTTON", toUtf16(caption), BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0));
  keepTabStopAtSelection();
}

bool OptionButton::isChecked() const {
  return SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void OptionButton::setChecked(bool checked) {
  SendMessageW(hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (checked) {
    for (HWND sibling = GetWindow(GetParent(hwnd()), GW_CHILD); sibling != nullptr;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
      if (sibling != hwnd() && isOptionButton(sibling)) {
        SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
  }
  keepTabStopAtSelection();
}

void OptionButton::command(WORD code) {
  if (code == BN_CLICKED) {
    keepTabStopAtSelection();
  }
}

void OptionButton::keepTabStopAtSelection() const {
  bool anySelected = false;
  HWND parent = GetParent(hwnd());
  for (HWND sibling = GetWindow(parent, GW_CHILD); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    anySelected = anySelected || (isOptionButton(sibling) &&
                                  SendMessageW(sibling, BM_GETCHECK, 0, 0) == BST_CHECKED);
  }
  // While none is selected, every option is a stop, so that the group can still be reached.
  for (HWND sibling = GetWindow(parent, GW_CHILD); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (isOptionButton(sibling)) {
      setTabStop(sibling, !anySelected || SendMessageW(sibling, BM_GETCHECK, 0, 0) == BST_CHECKED);
    }
  }
}

}  // namespace forms
