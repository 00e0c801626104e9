// The accessible face of the fill-colour label.
#include "label_accessible.h"

#include "label.h"

namespace forms {
namespace {

QAccessibleInterface* labelFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(Label::staticMetaObject.className()) && object->isWidgetType()) {
    return new LabelAccessible(static_cast<Label*>(object));
  }
  return nullptr;
}

}  // namespace

// An uncheckable label reads as Qt reads any other frame: a border.
LabelAccessible::LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::Border) {}

Label* LabelAccessible::label() const { return static_cast<Label*>(widget()); }

QAccessible::Role LabelAccessible::role() const {
  // A check box rather than a checkable button: on Linux that reads as a push button.
  return label()->isCheckable() ? QAccessible::CheckBox : QAccessibleWidget::role();
}

QAccessible::State LabelAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (label()->isCheckable()) {
    state.checkable = true;
    state.checked = label()->isChecked();
  }
  return state;
}

QStringList LabelAccessible::actionNames() const {
  if (label()->isCheckable()) {
    return {toggleAction()};
  }
  return QAccessibleWidget::actionNames();
}

void LabelAccessible::doAction(const QString& actionName) {
  if (label()->isCheckable() && actionName == toggleAction()) {
    // The same path as the mouse, so the program's click handler decides what a toggle does.
    label()->click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

void installLabelAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&labelFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace forms
