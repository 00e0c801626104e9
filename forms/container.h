// What controls are placed in: the form itself or a frame. One definition for every toolkit; the
// toolkit's handle of a window (a QWidget pointer, an HWND) is its parameter.
#pragma once

namespace forms {

class Form;

template <typename Window>
class BasicContainer {
public:
  /// The toolkit's handle of a window, as controls are made with it.
  using NativeWindow = Window;

  BasicContainer() = default;
  BasicContainer(const BasicContainer&) = delete;
  BasicContainer& operator=(const BasicContainer&) = delete;
  virtual ~BasicContainer() = default;

  /// The window the controls placed here are children of.
  [[nodiscard]] virtual Window containerWindow() = 0;
  /// The form this container is, or lies in.
  [[nodiscard]] virtual Form& form() = 0;
};

}  // namespace forms
