// What a picture twice the size of another is called: Qt's name for such images,
// "reference@2x.jpg" beside "reference.jpg", which both backends look the sharper picture up
// by. Holds nothing of any toolkit.
#pragma once

#include <string>
#include <string_view>

namespace forms {

/// The name of `picture` at twice its size: "@2x" before its extension, or at its end when it
/// has none.
inline std::string sharperPictureName(std::string_view picture) {
  const std::string_view::size_type dot = picture.rfind('.');
  if (dot == std::string_view::npos) {
    return std::string(picture) + "@2x";
  }
  return std::string(picture.substr(0, dot)) + "@2x" + std::string(picture.substr(dot));
}

}  // namespace forms
