// Text is UTF-8 everywhere in the program and UTF-16 only where it crosses into Win32.
#pragma once

#include <string>
#include <string_view>

namespace forms {

/// UTF-8 to UTF-16; an invalid sequence becomes U+FFFD, as Windows converts it.
std::wstring toUtf16(std::string_view utf8);
/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view utf16);

}  // namespace forms
