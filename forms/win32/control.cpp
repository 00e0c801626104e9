// Creation and placement of a child control.
#include "control.h"

#include <oleacc.h>

#include "form.h"
#include "text.h"

namespace forms {
namespace {

// The values oleacc.h gives them; mingw's libraries define some of them not at all.
constexpr GUID kAccPropServices{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kNameProperty{
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr GUID kDescriptionProperty{
    0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};

// Annotates the accessible object Windows makes for a standard control. Where the system has no
// annotation service, the control keeps what Windows finds for it.
void annotate(HWND hwnd, const GUID& property, std::string_view value) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              kAccPropServicesInterface, reinterpret_cast<void**>(&services)))) {
    return;
  }
  const std::wstring text = toUtf16(value);
  services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                           text.c_str());
  services->Release();
}

}  // namespace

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

void Control::setAccessibleName(std::string_view name) { annotate(hwnd_, kNameProperty, name); }

void Control::setAccessibleDescription(std::string_view description) {
  annotate(hwnd_, kDescriptionProperty, description);
}

void Control::place(int dpi, HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowPos(hwnd_, nullptr, twipsToPixels(rect_.left, dpi), twipsToPixels(rect_.top, dpi),
               twipsToPixels(rect_.width, dpi), twipsToPixels(rect_.height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace forms
