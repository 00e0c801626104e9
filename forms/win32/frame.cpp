// The group box passes the notifications of the controls in it on to the form, which is where
// a window's controls report; the keyboard's Tab goes into it and on through its controls.
#include "frame.h"

#include <commctrl.h>

#include "form.h"
#include "text.h"

namespace forms {
namespace {

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                           DWORD_PTR /*data*/) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
      return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
    default:
      return DefSubclassProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

Frame::Frame(Container& container, std::string_view name, TwipsRect rect, std::string_view caption)
    : Control(container, name, rect) {
  // No WS_CLIPCHILDREN: the form paints the face under the frame, which itself paints only its
  // line and caption.
  create(WS_EX_CONTROLPARENT, L"BUTTON", toUtf16(caption), BS_GROUPBOX);
  SetWindowSubclass(hwnd(), &frameProc, 0, 0);
}

}  // namespace forms
