// The form's window procedure: notifications to their controls, ticks to their timers, the
// density of the screen, the focus when the window is activated again, and the end of the loop.
#include "form.h"

#include "text.h"
#include "timer.h"

namespace forms {
namespace {

constexpr wchar_t kWindowClass[] = L"forms.Form";
// A fixed border, a caption with a close box and nothing else: no resizing, no maximise or
// minimise box.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

void registerClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The form's face is the button face, like every dialog's.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

HFONT dialogFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                 static_cast<UINT>(dpi)) == FALSE) {
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, dpi, static_cast<int>(GetDpiForSystem()));
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

SIZE clientOf(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return {client.right - client.left, client.bottom - client.top};
}

// Whether the window's frame is as thick as it is at that density. Wine 10 answers a window's
// density from its screen's raw one (96 on an X server that tells no size) while it draws the
// frame, and lays out everything else, at the density of the system.
bool frameDrawnAt(HWND hwnd, int dpi) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  const SIZE client = clientOf(hwnd);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, static_cast<UINT>(dpi));
  return window.right - window.left - client.cx == frame.right - frame.left &&
         window.bottom - window.top - client.cy == frame.bottom - frame.top;
}

}  // namespace

Form::Form(const FormDescription& description)
    : clientSize_(description.clientSize), icon_(toUtf16(description.icon)) {
  registerClass();
  dpi_ = static_cast<int>(GetDpiForSystem());
  font_ = dialogFont(dpi_);
  const SIZE size = outerSize(dpi_);
  const std::wstring title = toUtf16(description.caption);
  hwnd_ = CreateWindowExW(0, kWindowClass, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          size.cx, size.cy, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form::windowProc));
  // The screen the system chose for the window may have another density than the primary one.
  if (const int windowDpi = static_cast<int>(GetDpiForWindow(hwnd_));
      windowDpi != 0 && windowDpi != dpi_ && frameDrawnAt(hwnd_, windowDpi)) {
    applyDpi(windowDpi);
  } else {
    fitClientArea();
  }
  setIcons();
}

Form::~Form() {
  if (IsWindow(hwnd_) != FALSE) {
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
    DestroyWindow(hwnd_);
  }
  owned_.clear();
  DeleteObject(font_);
  DestroyIcon(bigIcon_);
  DestroyIcon(smallIcon_);
}

void Form::show() {
  ShowWindow(hwnd_, SW_SHOWDEFAULT);
  UpdateWindow(hwnd_);
}

void Form::register_(Component& component) {
  if (auto* control = dynamic_cast<Control*>(&component)) {
    controls_.push_back(control);
  }
  if (auto* timer = dynamic_cast<Timer*>(&component)) {
    timers_.push_back(timer);
  }
}

SIZE Form::outerSize(int dpi) const {
  RECT frame{0, 0, twipsToPixels(clientSize_.width, dpi), twipsToPixels(clientSize_.height, dpi)};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, static_cast<UINT>(dpi));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void Form::applyDpi(int dpi) {
  dpi_ = dpi;
  HFONT old = font_;
  font_ = dialogFont(dpi);
  for (Control* control : controls_) {
    control->place(dpi, font_);
  }
  DeleteObject(old);
  const SIZE size = outerSize(dpi);
  SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  fitClientArea();
  setIcons();
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The frame the system draws may differ from the one it computes: the window grows or shrinks
// by the difference, so the client area keeps its size whatever the frame.
void Form::fitClientArea() {
  const SIZE wanted{twipsToPixels(clientSize_.width, dpi_),
                    twipsToPixels(clientSize_.height, dpi_)};
  const SIZE client = clientOf(hwnd_);
  if (client.cx == wanted.cx && client.cy == wanted.cy) {
    return;
  }
  RECT window{};
  GetWindowRect(hwnd_, &window);
  SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left + wanted.cx - client.cx,
               window.bottom - window.top + wanted.cy - client.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setIcons() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto load = [&](int metric) {
    const int size = GetSystemMetricsForDpi(metric, static_cast<UINT>(dpi_));
    return static_cast<HICON>(
        LoadImageW(instance, icon_.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  };
  HICON big = load(SM_CXICON);
  HICON small = load(SM_CXSMICON);
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  DestroyIcon(bigIcon_);
  DestroyIcon(smallIcon_);
  bigIcon_ = big;
  smallIcon_ = small;
}

LRESULT CALLBACK Form::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (form == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return form->handle(message, wParam, lParam);
}

LRESULT Form::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Notifications come from the controls by their id; frames pass on those of the
      // controls inside them.
      const auto id = static_cast<std::size_t>(LOWORD(wParam));
      if (lParam != 0 && id >= 1 && id <= controls_.size() &&
          controls_[id - 1]->hwnd() == reinterpret_cast<HWND>(lParam)) {
        controls_[id - 1]->command(HIWORD(wParam));
      }
      return 0;
    }
    case WM_TIMER:
      for (Timer* timer : timers_) {
        if (timer->id() == wParam) {
          timer->fire();
          return 0;
        }
      }
      break;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      applyDpi(LOWORD(wParam));
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
      }
      break;
    case WM_SETFOCUS: {
      // Back to the control that had the focus, or at first to the first in the tab order.
      HWND target = lastFocus_ != nullptr && IsChild(hwnd_, lastFocus_) != FALSE
                        ? lastFocus_
                        : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
      if (target != nullptr) {
        SetFocus(target);
      }
      return 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      // System colours are looked up when painting; a new scheme needs a new painting.
      RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace forms
