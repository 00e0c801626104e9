// The top-level window of a Win32 program built on forms: a fixed-size window whose client area
// is given in twips, and the owner of every control placed in it.
// It follows the density of the screen it is on: every control is placed again in twips and the
// system's dialog font is taken afresh when the window moves to a screen of another density.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control.h"
#include "form_description.h"

namespace forms {

class Timer;

class Form : public Container {
public:
  /// The icon is looked up among the program's resources.
  explicit Form(const FormDescription& description);
  ~Form() override;

  void show();

  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  [[nodiscard]] HWND containerWindow() override { return hwnd_; }
  [[nodiscard]] Form& form() override { return *this; }

  [[nodiscard]] int dpi() const { return dpi_; }
  /// The system's dialog font at the form's density.
  [[nodiscard]] HFONT font() const { return font_; }

  // For the controls and timers as they are made.
  int nextControlId() { return static_cast<int>(controls_.size()) + 1; }
  template <typename T>
  T& adopt(std::unique_ptr<T> component) {
    T& adopted = *component;
    register_(adopted);
    owned_.push_back(std::move(component));
    return adopted;
  }

private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void register_(Component& component);
  void applyDpi(int dpi);
  void fitClientArea();
  void setIcons();
  [[nodiscard]] SIZE outerSize(int dpi) const;

  HWND hwnd_ = nullptr;
  TwipsSize clientSize_;
  std::wstring icon_;
  int dpi_ = kStandardDpi;
  HFONT font_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HWND lastFocus_ = nullptr;
  std::vector<std::unique_ptr<Component>> owned_;
  // By id, from 1.
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
};

/// Makes a control or timer of type T in `container`; the form owns it.
template <typename T, typename... Args>
T& add(Container& container, Args&&... args) {
  return container.form().adopt(std::make_unique<T>(container, std::forward<Args>(args)...));
}

}  // namespace forms
