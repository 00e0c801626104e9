// The base of the Win32 controls: a child window placed by its twips rectangle at the form's
// density.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "container.h"
#include "geometry.h"

namespace forms {

/// What controls are placed in on Win32: the window they are children of.
using Container = BasicContainer<HWND>;

/// Anything the form owns and destroys with itself: its controls and its timers.
class Component {
public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;
};

class Control : public Component {
public:
  ~Control() override;

  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int id() const { return id_; }

  /// Moves the control to its rectangle at `dpi` dots per inch and gives it `font`.
  virtual void place(int dpi, HFONT font);
  /// A notification of this control, arriving as WM_COMMAND at the form.
  virtual void command(WORD /*code*/) {}

  /// What screen readers call the control, over what Windows would find for it (its text, or
  /// the text before it).
  virtual void setAccessibleName(std::string_view name);
  /// What screen readers tell of the control beyond its name.
  void setAccessibleDescription(std::string_view description);

protected:
  Control(Container& container, std::string_view name, TwipsRect rect);

  /// Creates the child window at the control's rectangle; the id is the control's place among
  /// the form's controls, from 1, which is also the tab order.
  void create(DWORD exStyle, const wchar_t* windowClass, std::wstring_view text, DWORD style);
  [[nodiscard]] Container& container() const { return container_; }
  [[nodiscard]] TwipsRect rect() const { return rect_; }

private:
  Container& container_;
  std::string name_;
  TwipsRect rect_;
  int id_ = 0;
  HWND hwnd_ = nullptr;
};

}  // namespace forms
