// Creation and placement of a child control.
#include "control.h"

#include "form.h"
#include "text.h"

namespace forms {

Control::Control(Container& container, std::string_view name, TwipsRect rect)
    : container_(container), name_(name), rect_(rect) {}

Control::~Control() {
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  }
}

void Control::create(DWORD exStyle, const wchar_t* windowClass, std::wstring_view text,
                     DWORD style) {
  Form& form = container_.form();
  id_ = form.nextControlId();
  const int dpi = form.dpi();
  const std::wstring caption(text);
  hwnd_ = CreateWindowExW(exStyle, windowClass, caption.c_str(), style | WS_CHILD | WS_VISIBLE,
                          twipsToPixels(rect_.left, dpi), twipsToPixels(rect_.top, dpi),
                          twipsToPixels(rect_.width, dpi), twipsToPixels(rect_.height, dpi),
                          container_.containerWindow(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                          GetModuleHandleW(nullptr), nullptr);
  // The form finds the control of a notification through this.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form.font()), FALSE);
}

void Control::place(int dpi, HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowPos(hwnd_, nullptr, twipsToPixels(rect_.left, dpi), twipsToPixels(rect_.top, dpi),
               twipsToPixels(rect_.width, dpi), twipsToPixels(rect_.height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace forms
