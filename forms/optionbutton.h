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

private:
  // Tab moves between groups, not between the options of one: the selected option is the
  // group's only Tab stop.
  void keepTabStopAtSelection();
};

}  // namespace forms
