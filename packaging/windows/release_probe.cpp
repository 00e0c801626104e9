// Reads back what Windows itself shows of the installed release, through the same calls Explorer
// makes: a program's version information (its Properties' Details page) and a shortcut's target
// (what the Start menu starts).
//
// Usage: release_probe version FILE     one line per item, KEY=VALUE:
//                                         fixed.file=A.B.C.D and fixed.product=A.B.C.D, the
//                                         numbers Windows compares; translation=LLLLCCCC;
//                                         then each string of that translation, such as
//                                         ProductName=segcode
//        release_probe shortcut FILE    target=PATH and folder=PATH (the working folder)
// Texts are written in UTF-8. Exit status 0, 1 with one line on standard error when the file
// has nothing to read, 2 when the arguments are wrong.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <winver.h>

#include <cstdio>
#include <cwchar>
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"version") == 0) {
    return printVersion(argv[2]);
  }
  if (argc == 3 && std::wcscmp(argv[1], L"shortcut") == 0) {
    return printShortcut(argv[2]);
  }
  std::fwprintf(stderr, L"usage: release_probe version FILE | release_probe shortcut FILE\n");
  return 2;
}
