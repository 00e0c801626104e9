// Keyboard entry into an option group.
#include "optionbutton.h"

#include <QFocusEvent>

namespace forms {

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

void OptionButton::focusInEvent(QFocusEvent* event) {
  // Tab moves between groups, not between the options of one; the focus lands on the selection.
  const bool byTab =
      event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (byTab && !isChecked() && parentWidget() != nullptr) {
    for (OptionButton* sibling :
         parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
      if (sibling->isChecked()) {
        sibling->setFocus(event->reason());
        return;
      }
    }
  }
  QRadioButton::focusInEvent(event);
}

}  // namespace forms
