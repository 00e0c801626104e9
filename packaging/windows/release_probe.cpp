// Reads back what Windows itself shows of the release, through the same calls Explorer and a
// screen reader make: a program's version information (its Properties' Details page), its
// icon, a shortcut's target (what the Start menu starts), and the dialogs an installer shows.
//
// Usage: release_probe version FILE     one line per item, KEY=VALUE:
//                                         fixed.file=A.B.C.D and fixed.product=A.B.C.D, the
//                                         numbers Windows compares; translation=LLLLCCCC;
//                                         then each string of that translation, such as
//                                         ProductName=segcode
//        release_probe icon FILE        the images of the program's icon (its first icon
//                                         group, which Explorer shows), one a line:
//                                           image SIZE BITS png|bitmap
//                                         then the one Windows picks for SIZE pixels and
//                                         the size it decodes it to, for 48 and 256:
//                                           at SIZE: image SIZE BITS, decoded WIDTHxHEIGHT
//        release_probe shortcut FILE    target=PATH and folder=PATH (the working folder)
//        release_probe dialogs TITLE MS watches the windows titled TITLE for up to MS
//                                         milliseconds: prints "watching" once it does, then
//                                         each new look of one:
//                                           dialog ID
//                                           control CLASS X Y WIDTH HEIGHT TEXT   (each shown
//                                                                    child, on the screen)
//                                           end
//                                         ID tells windows apart. It ends once such windows
//                                         have been shown and none has been for 2 s.
// Texts are written in UTF-8. Exit status 0, 1 with one line on standard error when the file
// has nothing to read (or no such window came), 2 when the arguments are wrong.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <winver.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

// The strings Explorer's Details page lists.
constexpr const wchar_t* kStringNames[] = {
    L"CompanyName",    L"FileDescription",  L"FileVersion", L"InternalName",
    L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion",
};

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

int failure(const wchar_t* what, const wchar_t* file) {
  std::fwprintf(stderr, L"release_probe: %ls: %ls\n", file, what);
  return 1;
}

std::wstring dotted(DWORD high, DWORD low) {
  return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." +
         std::to_wstring(HIWORD(low)) + L"." + std::to_wstring(LOWORD(low));
}

int printVersion(const wchar_t* file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
  if (size == 0) {
    return failure(L"no version information", file);
  }
  std::vector<unsigned char> data(size);
  if (!GetFileVersionInfoW(file, 0, size, data.data())) {
    return failure(L"the version information cannot be read", file);
  }
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    return failure(L"no fixed version", file);
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  write(L"fixed.file=" + dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
  write(L"fixed.product=" + dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));

  // The strings come in the first language and code page the file names, as Explorer takes them.
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
      length < 2 * sizeof(WORD)) {
    return failure(L"no translation", file);
  }
  const auto* translation = static_cast<const WORD*>(value);
  wchar_t block[32];
  std::swprintf(block, 32, L"%04x%04x", translation[0], translation[1]);
  write(std::wstring(L"translation=") + block);
  for (const wchar_t* name : kStringNames) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
    if (VerQueryValueW(data.data(), path.c_str(), &value, &length) && length > 0) {
      write(std::wstring(name) + L"=" + static_cast<const wchar_t*>(value));
    }
  }
  return 0;
}

#pragma pack(push, 2)
// An icon group resource: this header, then one entry per image, each naming the RT_ICON
// resource that holds the image.
struct GroupIconHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
struct GroupIconEntry {
  BYTE width;  // 0 for 256
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

std::wstring sizeOf(BYTE width) { return std::to_wstring(width == 0 ? 256 : width); }

int printIcon(const wchar_t* file) {
  HMODULE module =
      LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    return failure(L"cannot be read", file);
  }
  HRSRC group = nullptr;
  EnumResourceNamesW(
      module, MAKEINTRESOURCEW(14),  // RT_GROUP_ICON
      [](HMODULE from, LPCWSTR type, LPWSTR name, LONG_PTR out) -> BOOL {
        *reinterpret_cast<HRSRC*>(out) = FindResourceW(from, name, type);
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&group));
  const auto* header = static_cast<const BYTE*>(
      group != nullptr ? LockResource(LoadResource(module, group)) : nullptr);
  if (header == nullptr) {
    FreeLibrary(module);
    return failure(L"no icon", file);
  }
  const auto resourceOf = [module](WORD id, DWORD& size) {
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
    size = image != nullptr ? SizeofResource(module, image) : 0;
    return static_cast<BYTE*>(image != nullptr ? LockResource(LoadResource(module, image))
                                               : nullptr);
  };
  const auto count = reinterpret_cast<const GroupIconHeader*>(header)->count;
  const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + sizeof(GroupIconHeader));
  for (WORD i = 0; i < count; ++i) {
    DWORD size = 0;
    const BYTE* bits = resourceOf(entries[i].id, size);
    const bool png = bits != nullptr && size >= 4 && std::memcmp(bits, "\x89PNG", 4) == 0;
    write(L"image " + sizeOf(entries[i].width) + L" " + std::to_wstring(entries[i].bitCount) +
          (png ? L" png" : L" bitmap"));
  }
  // As Explorer and the shell pick an image for a size: the best fit of the group, decoded.
  for (const int wanted : {48, 256}) {
    const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(header), TRUE, wanted, wanted,
                                               LR_DEFAULTCOLOR);
    DWORD size = 0;
    BYTE* bits = resourceOf(static_cast<WORD>(id), size);
    HICON icon = bits != nullptr ? CreateIconFromResourceEx(bits, size, TRUE, 0x00030000, wanted,
                                                            wanted, LR_DEFAULTCOLOR)
                                 : nullptr;
    ICONINFO info{};
    BITMAP bitmap{};
    if (icon != nullptr && GetIconInfo(icon, &info) != FALSE) {
      GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
    std::wstring picked = L"none";
    for (WORD i = 0; i < count; ++i) {
      if (entries[i].id == id) {
        picked = sizeOf(entries[i].width) + L" " + std::to_wstring(entries[i].bitCount);
      }
    }
    write(L"at " + std::to_wstring(wanted) + L": image " + picked + L", decoded " +
          std::to_wstring(bitmap.bmWidth) + L"x" + std::to_wstring(bitmap.bmHeight));
    if (icon != nullptr) {
      DestroyIcon(icon);
    }
  }
  FreeLibrary(module);
  return 0;
}

int printShortcut(const wchar_t* file) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    return failure(L"COM does not start", file);
  }
  IShellLinkW* link = nullptr;
  IPersistFile* persist = nullptr;
  int status = 1;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
      SUCCEEDED(persist->Load(file, STGM_READ))) {
    wchar_t target[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    // The raw path: an installed shortcut names its target in full, with nothing to expand.
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetWorkingDirectory(folder, MAX_PATH);
    write(std::wstring(L"target=") + target);
    write(std::wstring(L"folder=") + folder);
    status = 0;
  } else {
    failure(L"not a shortcut", file);
  }
  if (persist != nullptr) {
    persist->Release();
  }
  if (link != nullptr) {
    link->Release();
  }
  CoUninitialize();
  return status;
}

// A window's text as the system keeps it: asking the window would wait for a program busy
// installing.
std::wstring storedText(HWND hwnd) {
  wchar_t text[512] = {};
  InternalGetWindowText(hwnd, text, 512);
  return text;
}

// What a dialog shows now: each shown child with its class, place and text, one line each.
std::wstring lookOf(HWND dialog) {
  std::wstring look;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM out) -> BOOL {
        if (IsWindowVisible(child) == FALSE) {
          return TRUE;
        }
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        RECT rect{};
        GetWindowRect(child, &rect);
        *reinterpret_cast<std::wstring*>(out) +=
            std::wstring(L"control ") + name + L" " + std::to_wstring(rect.left) + L" " +
            std::to_wstring(rect.top) + L" " + std::to_wstring(rect.right - rect.left) + L" " +
            std::to_wstring(rect.bottom - rect.top) + L" " + storedText(child) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&look));
  return look;
}

struct Search {
  const wchar_t* title;
  std::vector<HWND> found;
};

// Polled rather than hooked: a progress dialog may come and go between two events' delivery,
// and a poll every few milliseconds sees it while it is up.
int watchDialogs(const wchar_t* title, int milliseconds) {
  // Places in the screen's own pixels, as a pointer clicking them needs.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  constexpr ULONGLONG kQuiet = 2000;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  std::map<HWND, std::wstring> shown;
  ULONGLONG lastSeen = 0;
  write(L"watching");
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    Search search{title, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM out) -> BOOL {
          auto* wanted = reinterpret_cast<Search*>(out);
          if (IsWindowVisible(hwnd) != FALSE && storedText(hwnd) == wanted->title) {
            wanted->found.push_back(hwnd);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    for (HWND dialog : search.found) {
      const std::wstring look = lookOf(dialog);
      if (shown[dialog] != look) {
        shown[dialog] = look;
        write(L"dialog " + std::to_wstring(reinterpret_cast<UINT_PTR>(dialog)) + L"\n" + look +
              L"end");
      }
    }
    if (!search.found.empty()) {
      lastSeen = now;
    } else if (lastSeen != 0 && now - lastSeen > kQuiet) {
      return 0;
    }
    Sleep(2);
  }
  std::fwprintf(stderr, L"release_probe: %ls: %ls\n", title,
                lastSeen == 0 ? L"no such window was shown" : L"still shown");
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"version") == 0) {
    return printVersion(argv[2]);
  }
  if (argc == 3 && std::wcscmp(argv[1], L"icon") == 0) {
    return printIcon(argv[2]);
  }
  if (argc == 3 && std::wcscmp(argv[1], L"shortcut") == 0) {
    return printShortcut(argv[2]);
  }
  if (argc == 4 && std::wcscmp(argv[1], L"dialogs") == 0) {
    return watchDialogs(argv[2], std::stoi(argv[3]));
  }
  std::fwprintf(stderr,
                L"usage: release_probe version FILE | release_probe shortcut FILE | "
                L"release_probe dialogs TITLE MS\n");
  return 2;
}
