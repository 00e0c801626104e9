// An option button: the option buttons of one container form a group in which exactly one is
// selected, and the keyboard enters the group at the selected one.
#pragma once

#include <QRadioButton>

namespace forms {

class OptionButton : public QRadioButton {
  Q_OBJECT

public:
  explicit OptionButton(const QString& caption, QWidget* parent = nullptr);

protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace forms
