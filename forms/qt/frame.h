// A captioned frame (a group box) that controls are placed in, from its top-left corner. The
// option buttons in one frame form one group.
#pragma once

#include <QGroupBox>

#include "form.h"

namespace forms {

class Frame : public QGroupBox, public Container {
  Q_OBJECT

public:
  Frame(const QString& caption, Container& container);

  [[nodiscard]] QWidget* containerWindow() override { return this; }
  [[nodiscard]] Form& form() override { return container_.form(); }

private:
  Container& container_;
};

}  // namespace forms
