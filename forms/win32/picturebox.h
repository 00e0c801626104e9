// A fixed picture in a sunken border, drawn from the top-left corner; it takes no input. The
// picture is a JPEG resource of the program, named by its asset's file name.
#pragma once

#include <string_view>

#include "control.h"

namespace forms {

class PictureBox : public Control {
public:
  PictureBox(Container& container, std::string_view name, TwipsRect rect, std::string_view picture);
  ~PictureBox() override;

private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void paint() const;

  HBITMAP bitmap_ = nullptr;
  SIZE size_{};
};

}  // namespace forms
