// The picture is decoded once with the Windows Imaging Component and drawn at one image pixel
// per 96th of an inch, so at a higher density it is scaled up with the rest of the window.
#include "picturebox.h"

#include <wincodec.h>

#include "text.h"

namespace forms {
namespace {

// Shows a picture from the program's resources in a child window of its own class. The constructor
// decodes it into a GDI bitmap before it creates the window, WM_PAINT copies from that bitmap, and
// the destructor deletes it. If any decoding step fails the bitmap stays null and only the
// background and border appear. Messages other than WM_PAINT get Windows' default handling.
constexpr wchar_t kWindowClass[] = L"forms.PictureBox";

// Owns one COM reference.
template <typename T>
class Com {
public:
  Com() = default;
  // A copy would release the same reference twice.
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (pointer_ != nullptr) {
      pointer_->Release();
    }
  }
  // For a call that fills the pointer. Use it on an empty holder: a pointer already held would be
  // overwritten without being released.
  T** out() { return &pointer_; }
  T* operator->() const { return pointer_; }
  [[nodiscard]] T* get() const { return pointer_; }

private:
  T* pointer_ = nullptr;
};

// A top-down 32-bit bitmap of the JPEG resource `name`, or nothing when it cannot be had.
HBITMAP decodePicture(const std::wstring& name, SIZE& size) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  auto* bytes = static_cast<BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
  // A failed lookup passes null down the chain to here. Resource memory stays valid while the
  // module is loaded, so nothing is freed.
  if (bytes == nullptr) {
    return nullptr;
  }
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICFormatConverter> converter;
  UINT width = 0;
  UINT height = 0;
  // The first failure ends the chain, so no later step uses an interface that was not obtained.
  // COM must already be initialised on this thread, or the factory cannot be created.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              __uuidof(IWICImagingFactory),
                              reinterpret_cast<void**>(factory.out()))) ||
      FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(bytes, SizeofResource(module, resource))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())) ||
      FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->GetSize(&width, &height))) {
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  // A negative height makes the rows run from the top down, the order in which CopyPixels writes
  // them; a positive one would show the picture upside down.
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) {
    return nullptr;
  }
  // Four bytes per pixel keep each row on the 4-byte boundary a DIB needs, without padding: a
  // width of 101 gives 404.
  const UINT stride = width * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
    DeleteObject(bitmap);
    return nullptr;
  }
  // Written only on success, so after a failure the caller's size is unchanged.
  size = {static_cast<LONG>(width), static_cast<LONG>(height)};
  return bitmap;
}

}  // namespace

PictureBox::PictureBox(Container& container, std::string_view name, TwipsRect rect,
                       std::string_view picture)
    : Control(container, name, rect) {
  // The static initialiser registers the class once, for the first box; registering the same name
  // again would fail.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &PictureBox::windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Win32 takes a system colour as a class brush in the form of its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
  // Decoded before the window exists, so the first paint already finds the bitmap.
  bitmap_ = decodePicture(toUtf16(picture), size_);
  create(WS_EX_CLIENTEDGE, kWindowClass, L"", 0);
}

PictureBox::~PictureBox() {
  if (bitmap_ != nullptr) {
    DeleteObject(bitmap_);
  }
}

void PictureBox::paint() const {
  PAINTSTRUCT paint{};
  // BeginPaint runs even without a bitmap, because it validates the window; otherwise WM_PAINT
  // would keep coming.
  HDC dc = BeginPaint(hwnd(), &paint);
  if (bitmap_ != nullptr) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap_);
    const int dpi = static_cast<int>(GetDpiForWindow(hwnd()));
    if (dpi == kStandardDpi || dpi == 0) {
      BitBlt(dc, 0, 0, size_.cx, size_.cy, source, 0, 0, SRCCOPY);
    } else {
      SetStretchBltMode(dc, HALFTONE);
      // Win32 asks for the brush origin to be set again after HALFTONE is chosen, or the brush
      // pattern may be misaligned.
      SetBrushOrgEx(dc, 0, 0, nullptr);
      // With a standard density of 96, a 200 by 100 picture at 144 dpi is drawn 300 by 150.
      StretchBlt(dc, 0, 0, MulDiv(size_.cx, dpi, kStandardDpi), MulDiv(size_.cy, dpi, kStandardDpi),
                 source, 0, 0, size_.cx, size_.cy, SRCCOPY);
    }
    // The bitmap must leave the DC first, so that it can be selected at the next paint and deleted
    // in the destructor.
    SelectObject(source, old);
    DeleteDC(source);
  }
  EndPaint(hwnd(), &paint);
}

LRESULT CALLBACK PictureBox::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The user data is still null for messages that arrive before it is set during creation; those
  // go to the default handler.
  const auto* box = reinterpret_cast<const PictureBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (box != nullptr && message == WM_PAINT) {
    box->paint();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace forms
