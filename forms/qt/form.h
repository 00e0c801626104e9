// The top-level window of a program built on forms: a fixed-size window whose client area is
// given in twips, with the controls placed in it, and the containers (the form and its frames)
// that controls are placed in.
#pragma once

#include <QWidget>
#include <string_view>

#include "form_description.h"

namespace forms {

class Form;

/// What controls are placed in: the form itself or a frame.
class Container {
public:
  Container() = default;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  /// The widget the controls placed here are children of.
  [[nodiscard]] virtual QWidget* containerWidget() = 0;
  [[nodiscard]] virtual Form& form() = 0;

protected:
  ~Container() = default;
};

class Form : public QWidget, public Container {
  Q_OBJECT

public:
  /// The icon is looked up among the program's Qt resources; its larger sizes are the images
  /// under icons/ there.
  explicit Form(const FormDescription& description);

  [[nodiscard]] QWidget* containerWidget() override { return this; }
  [[nodiscard]] Form& form() override { return *this; }

  /// For the controls as they are made: a control that takes the focus comes next in the
  /// keyboard's Tab order, after every one made before it.
  void appendToTabOrder(QWidget* control);

private:
  QWidget* lastInTabOrder_ = nullptr;
};

}  // namespace forms
