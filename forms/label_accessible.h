// What assistive technology (AT-SPI on Linux, through Qt) sees of a Label: a plain frame, or for
// a checkable label a check box with its checked state and one action that clicks it.
#pragma once

#include <QAccessibleWidget>

namespace forms {

class Label;

class LabelAccessible : public QAccessibleWidget {
public:
  explicit LabelAccessible(Label* label);

  [[nodiscard]] QAccessible::Role role() const override;
  [[nodiscard]] QAccessible::State state() const override;
  [[nodiscard]] QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

private:
  [[nodiscard]] Label* label() const;
};

/// Lets Qt build a LabelAccessible for every Label; safe to call any number of times.
void installLabelAccessibility();

}  // namespace forms
