// Painting and click detection of the fill-colour label.
#include "label.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "colour_resolution.h"
#include "label_accessible.h"
#include "text.h"

namespace forms {

Label::Label(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  installLabelAccessibility();
}

void Label::setFillColour(Colour colour) {
  const LabelFill::Change change = fill_.set(colour);
  if (!change.repaint) {
    return;
  }
  update();
  // Nothing is built while no assistive technology listens.
  if (change.checkedState && QAccessible::isActive()) {
    // The event names which states changed, not their new values, so this flag is true for
    // unchecking too.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
}

void Label::onClick(std::function<void()> handler) {
  // Each call adds another handler and replaces none.
  connect(this, &Label::clicked, this, std::move(handler));
}

// The QString argument selects the QFrame overload, so this does not call itself.
void Label::setAccessibleName(std::string_view name) { setAccessibleName(toQString(name)); }

void Label::paintEvent(QPaintEvent* event) {
  {
    // This painter must end before the base class opens its own on the same widget, hence the
    // inner block.
    QPainter painter(this);
    painter.fillRect(contentsRect(), resolve(fill_.colour(), palette()));
  }
  QFrame::paintEvent(event);
}

void Label::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  QFrame::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    event->accept();
    // The release arrives here even if the pointer left after the press; on a label 20 pixels
    // wide, x = 19 still clicks and x = 20 does not.
    if (rect().contains(event->position().toPoint())) {
      emit clicked();
    }
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

}  // namespace forms
