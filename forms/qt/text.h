// Text is UTF-8 everywhere in the program and a QString only where it crosses into Qt.
#pragma once

#include <QString>
#include <string_view>

namespace forms {

inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace forms
