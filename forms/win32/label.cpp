// Painting, click detection and the accessible object of the fill-colour label.
#include "label.h"

#include <oleacc.h>

#include "colour_resolution.h"
#include "label_accessible.h"

namespace forms {
namespace {

constexpr wchar_t kWindowClass[] = L"forms.Label";
// Sent to itself when a screen reader asks for the default action: the click then runs from the
// event loop, as a mouse click does, not inside the screen reader's call.
constexpr UINT kDefaultAction = WM_APP + 1;

}  // namespace

Label::Label(Container& container, std::string_view name, TwipsRect rect, std::string_view text)
    : Control(container, name, rect) {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // No CS_DBLCLKS: a second click soon after the first is a click of its own.
    windowClass.lpfnWndProc = &Label::windowProc;
    windowClass.cbWndExtra = sizeof(LONG);
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
  (void)text;
  create(0, kWindowClass, L"", WS_BORDER);
  SetWindowLongW(hwnd(), kFillOffset, static_cast<LONG>(fill_.colour().value()));
}

Label::~Label() {
  if (accessible_ != nullptr) {
    accessible_->disconnect();
    accessible_->Release();
  }
}

void Label::setFillColour(Colour colour) {
  const LabelFill::Change change = fill_.set(colour);
  if (!change.repaint) {
    return;
  }
  SetWindowLongW(hwnd(), kFillOffset, static_cast<LONG>(colour.value()));
  InvalidateRect(hwnd(), nullptr, FALSE);
  if (change.checkedState) {
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd(), OBJID_CLIENT, CHILDID_SELF);
  }
}

void Label::paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd(), &paint);
  RECT client{};
  GetClientRect(hwnd(), &client);
  HBRUSH brush = CreateSolidBrush(resolve(fill_.colour()));
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  EndPaint(hwnd(), &paint);
}

LRESULT CALLBACK Label::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* label = reinterpret_cast<Label*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (label == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return label->handle(message, wParam, lParam);
}

LRESULT Label::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      pressed_ = true;
      SetCapture(hwnd());
      return 0;
    case WM_LBUTTONUP: {
      // A press and release of the left button, both on this label.
      const bool wasPressed = pressed_;
      pressed_ = false;
      ReleaseCapture();
      RECT client{};
      GetClientRect(hwnd(), &client);
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (wasPressed && PtInRect(&client, at) != FALSE) {
        click();
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return 0;
    case kDefaultAction:
      click();
      return 0;
    case WM_GETOBJECT:
      if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
        if (accessible_ == nullptr) {
          accessible_ = new LabelAccessible(*this, hwnd(), kDefaultAction);
        }
        return LresultFromObject(__uuidof(IAccessible), wParam, accessible_);
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd(), message, wParam, lParam);
}

}  // namespace forms
