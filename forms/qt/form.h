// The top-level window of a program built on forms: a fixed-size window whose client area is
// given in twips, with the controls placed in it.
#pragma once

#include <QWidget>
#include <string_view>

#include "container.h"
#include "form_description.h"

namespace forms {

/// What controls are placed in on Qt: the widget they are children of.
using Container = BasicContainer<QWidget*>;

class Form : public QWidget, public Container {
  Q_OBJECT

public:
  /// The icon is looked up among the program's Qt resources; its larger sizes are the images
  /// under icons/ there.
  explicit Form(const FormDescription& description);

  [[nodiscard]] QWidget* containerWindow() override { return this; }
  [[nodiscard]] Form& form() override { return *this; }

  /// For the controls as they are made: a control that takes the focus comes next in the
  /// keyboard's Tab order, after every one made before it.
  void appendToTabOrder(QWidget* control);

private:
  QWidget* lastInTabOrder_ = nullptr;
};

}  // namespace forms
