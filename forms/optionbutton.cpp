// Keyboard entry into an option group.
#include "optionbutton.h"

#include <algorithm>

namespace forms {
namespace {

void setTabStop(QWidget* widget, bool tabStop) {
  const int policy = widget->focusPolicy();
  widget->setFocusPolicy(
      static_cast<Qt::FocusPolicy>(tabStop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

}  // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
  // Tab must land on the selected option directly. Moving the focus on from another option once
  // it arrived there would leave Qt announcing that other option to assistive technology after
  // the real one, since Qt reports a focus change only after the focus-in handler has run.
  keepTabStopAtSelection();
  connect(this, &QAbstractButton::toggled, this, &OptionButton::keepTabStopAtSelection);
}

void OptionButton::focusInEvent(QFocusEvent* event) {
  // Qt makes whichever option gets the focus the group's Tab stop, even one only pressed and not
  // chosen; the stop goes back to the selection.
  QRadioButton::focusInEvent(event);
  keepTabStopAtSelection();
}

void OptionButton::keepTabStopAtSelection() {
  QList<OptionButton*> group{this};
  if (parentWidget() != nullptr) {
    group = parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
  }
  // While none is selected, every option is a stop, so that the group can still be reached.
  const bool anySelected = std::any_of(group.cbegin(), group.cend(),
                                       [](const OptionButton* o) { return o->isChecked(); });
  for (OptionButton* option : group) {
    setTabStop(option, option->isChecked() || !anySelected);
  }
}

}  // namespace forms
