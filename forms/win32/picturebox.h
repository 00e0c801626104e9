// A fixed picture in a sunken border, drawn from the top-left corner; it takes no input. The
// picture is a JPEG resource of the program, named by its asset's file name; the same picture
// at twice the size, where the program has it, is the resource of its sharper name.
#pragma once

#include <string>
#include <string_view>

#include "control.h"

namespace forms {

class PictureBox : public Control {
public:
  /// Above 96 dots per inch the picture twice the size is shown instead, decoded only once it
  /// is needed there; without one the picture is scaled up.
  PictureBox(Container& container, std::string_view name, TwipsRect rect, std::string_view picture);
  ~PictureBox() override;

private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void paint();

  HBITMAP bitmap_ = nullptr;
  SIZE size_{};
  std::wstring sharperName_;
  HBITMAP sharper_ = nullptr;
  SIZE sharperSize_{};
};

}  // namespace forms
