// Reads the running segcode.exe from outside, as a test or a screen reader sees it: the window,
// every control in its tree, their texts, check states and places, the segments' fills as set and
// as painted, what MSAA tells of each segment, and which control has the focus. It can also do a
// segment's default action, watch the state changes the segments announce and read the clipboard.
//
// Usage: inspector snapshot          the whole window, one line per item (see below)
//        inspector action ID         does the default action of the control with this id
//        inspector watch MS          prints "event ID checked|unchecked" for each state change
//                                    a segment announces during the next MS milliseconds
//        inspector clipboard         prints the clipboard's text
//
// snapshot prints, with texts in UTF-8 at the end of their line:
//   window CLIENT-WIDTH CLIENT-HEIGHT CLIENT-X CLIENT-Y DPI RESIZABLE MAXIMIZE MINIMIZE TITLE
//   control ID CLASS PARENT-ID X Y WIDTH HEIGHT CHECKED TABSTOP TEXT      (place in the parent)
//   list ID TOP-INDEX ITEM-COUNT ITEM-HEIGHT                             (each combo box)
//   segment ID FILL RESOLVED PAINTED ROLE STATE ACTION NAME
// FILL is the fill as the program holds it (a system colour as 0x80000000 and its index),
// RESOLVED the colour that fill stands for here and now, PAINTED the colour on the screen at the
// segment's centre, all as 0xBBGGRR; ROLE and STATE are MSAA's numbers.
//   focus ID
// Exit status 0, or 1 with one line on standard error when there is no window to read.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kFormClass[] = L"forms.Form";
constexpr wchar_t kLabelClass[] = L"forms.Label";

void write(const std::wstring& line) {
  const std::wstring text = line + L"\n";
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
            &written, nullptr);
}

std::wstring textOf(HWND hwnd) {
  // WM_GETTEXT is passed between processes; GetWindowText would not ask another process's
  // controls.
  const auto length = static_cast<std::size_t>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::wstring classOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::wstring hex(unsigned long value) {
  wchar_t text[16] = {};
  std::swprintf(text, 16, L"0x%06lX", value);
  return text;
}

HWND findForm() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (HWND form = FindWindowW(kFormClass, nullptr)) {
      return form;
    }
    Sleep(100);
  }
  return nullptr;
}

std::vector<HWND> controlsOf(HWND form) {
  std::vector<HWND> controls;
  EnumChildWindows(
      form,
      [](HWND child, LPARAM list) -> BOOL {
        // The edit field inside a combo box belongs to the combo box itself; it is not a control.
        wchar_t parentClass[64] = {};
        GetClassNameW(GetParent(child), parentClass, 64);
        if (std::wcscmp(parentClass, L"ComboBox") != 0) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}

IAccessible* accessibleOf(HWND hwnd) {
  void* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible), &object))) {
    return nullptr;
  }
  return static_cast<IAccessible*>(object);
}

std::wstring bstrText(BSTR text) {
  std::wstring result = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
  SysFreeString(text);
  return result;
}

void describeSegment(HWND hwnd) {
  const auto fill = static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongW(hwnd, 0)));
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  HDC screen = GetDC(nullptr);
  const COLORREF painted =
      GetPixel(screen, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  ReleaseDC(nullptr, screen);

  std::wstring role = L"-";
  std::wstring state = L"-";
  std::wstring action = L"-";
  std::wstring name = L"-";
  if (IAccessible* accessible = accessibleOf(hwnd)) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT value{};
    if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4) {
      role = std::to_wstring(value.lVal);
    }
    VariantClear(&value);
    if (SUCCEEDED(accessible->get_accState(self, &value)) && value.vt == VT_I4) {
      state = hex(static_cast<unsigned long>(value.lVal));
    }
    VariantClear(&value);
    BSTR text = nullptr;
    if (SUCCEEDED(accessible->get_accDefaultAction(self, &text))) {
      action = bstrText(text);
    }
    text = nullptr;
    if (SUCCEEDED(accessible->get_accName(self, &text))) {
      name = bstrText(text);
    }
    accessible->Release();
  }
  const COLORREF resolved = (fill & 0x80000000UL) != 0
                                ? GetSysColor(static_cast<int>(fill & 0xFFUL))
                                : static_cast<COLORREF>(fill);
  write(L"segment " + std::to_wstring(GetDlgCtrlID(hwnd)) + L" " + hex(fill) + L" " +
        hex(resolved) + L" " + hex(painted) + L" " + role + L" " + state + L" " + action + L" " +
        name);
}

int snapshot(HWND form) {
  RECT client{};
  GetClientRect(form, &client);
  POINT origin{0, 0};
  ClientToScreen(form, &origin);
  const LONG style = GetWindowLongW(form, GWL_STYLE);
  const auto flag = [&](LONG bit) { return (style & bit) != 0 ? L" 1" : L" 0"; };
  write(L"window " + std::to_wstring(client.right) + L" " + std::to_wstring(client.bottom) + L" " +
        std::to_wstring(origin.x) + L" " + std::to_wstring(origin.y) + L" " +
        std::to_wstring(GetDpiForWindow(form)) + flag(WS_THICKFRAME) + flag(WS_MAXIMIZEBOX) +
        flag(WS_MINIMIZEBOX) + L" " + textOf(form));

  const std::vector<HWND> controls = controlsOf(form);
  for (HWND control : controls) {
    HWND parent = GetParent(control);
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    const std::wstring kind = classOf(control);
    const bool button = kind == L"Button";
    const std::wstring checked =
        button ? std::to_wstring(SendMessageW(control, BM_GETCHECK, 0, 0)) : L"-";
    write(L"control " + std::to_wstring(GetDlgCtrlID(control)) + L" " + kind + L" " +
          std::to_wstring(parent == form ? 0 : GetDlgCtrlID(parent)) + L" " +
          std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " +
          std::to_wstring(rect.right - rect.left) + L" " + std::to_wstring(rect.bottom - rect.top) +
          L" " + checked + L" " +
          ((GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0 ? L"1" : L"0") + L" " +
          textOf(control));
  }
  for (HWND control : controls) {
    if (classOf(control) == L"ComboBox") {
      write(L"list " + std::to_wstring(GetDlgCtrlID(control)) + L" " +
            std::to_wstring(SendMessageW(control, CB_GETTOPINDEX, 0, 0)) + L" " +
            std::to_wstring(SendMessageW(control, CB_GETCOUNT, 0, 0)) + L" " +
            std::to_wstring(SendMessageW(control, CB_GETITEMHEIGHT, 0, 0)));
    }
  }
  for (HWND control : controls) {
    if (classOf(control) == kLabelClass) {
      describeSegment(control);
    }
  }

  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  int focus = 0;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread) != FALSE &&
      thread.hwndFocus != nullptr) {
    HWND focused = thread.hwndFocus;
    // The focus of a combo box is in its edit field.
    if (classOf(GetParent(focused)) == L"ComboBox") {
      focused = GetParent(focused);
    }
    focus = GetDlgCtrlID(focused);
  }
  write(L"focus " + std::to_wstring(focus));
  return 0;
}

int action(HWND form, int id) {
  for (HWND control : controlsOf(form)) {
    if (GetDlgCtrlID(control) != id) {
      continue;
    }
    IAccessible* accessible = accessibleOf(control);
    if (accessible == nullptr) {
      break;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const HRESULT result = accessible->accDoDefaultAction(self);
    accessible->Release();
    return SUCCEEDED(result) ? 0 : 1;
  }
  std::fputs("inspector: no accessible control with that id\n", stderr);
  return 1;
}

void CALLBACK onEvent(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND hwnd, LONG object, LONG child,
                      DWORD /*thread*/, DWORD /*time*/) {
  if (hwnd == nullptr || object != OBJID_CLIENT || child != CHILDID_SELF ||
      classOf(hwnd) != kLabelClass) {
    return;
  }
  std::wstring state = L"unchecked";
  if (IAccessible* accessible = accessibleOf(hwnd)) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT value{};
    if (SUCCEEDED(accessible->get_accState(self, &value)) && value.vt == VT_I4 &&
        (value.lVal & STATE_SYSTEM_CHECKED) != 0) {
      state = L"checked";
    }
    accessible->Release();
  }
  write(L"event " + std::to_wstring(GetDlgCtrlID(hwnd)) + L" " + state);
}

int watch(HWND form, int milliseconds) {
  DWORD process = 0;
  GetWindowThreadProcessId(form, &process);
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr,
                                       &onEvent, process, 0, WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) {
    std::fputs("inspector: cannot watch the window's events\n", stderr);
    return 1;
  }
  write(L"watching");
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      DispatchMessageW(&message);
    }
  }
  UnhookWinEvent(hook);
  return 0;
}

}  // namespace

// The text on the clipboard, as another program pasting it gets it.
int clipboard() {
  if (OpenClipboard(nullptr) == FALSE) {
    std::fputs("inspector: cannot open the clipboard\n", stderr);
    return 1;
  }
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  write(text);
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: inspector snapshot | action ID | watch MS | clipboard\n", stderr);
    return 2;
  }
  // Places in the screen's own pixels, not scaled down to 96 DPI for an unaware reader.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND form = findForm();
  if (form == nullptr) {
    std::fputs("inspector: no segcode window\n", stderr);
    return 1;
  }
  const std::wstring command = argv[1];
  int status = 2;
  if (command == L"snapshot") {
    status = snapshot(form);
  } else if (command == L"action" && argc == 3) {
    status = action(form, std::stoi(argv[2]));
  } else if (command == L"watch" && argc == 3) {
    status = watch(form, std::stoi(argv[2]));
  } else if (command == L"clipboard") {
    status = clipboard();
  } else {
    std::fputs("usage: inspector snapshot | action ID | watch MS | clipboard\n", stderr);
  }
  CoUninitialize();
  return status;
}
