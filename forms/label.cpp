// Painting and click detection of the fill-colour label.
#include "label.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

Label::Label(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
}

void Label::setFillColour(Colour colour) {
  if (colour == fillColour_) {
    return;
  }
  fillColour_ = colour;
  update();
}

void Label::paintEvent(QPaintEvent* event) {
  {
    // The inner block ends this painter before QFrame opens its own, since Qt allows only one
    // active painter on a widget at a time.
    QPainter painter(this);
    painter.fillRect(contentsRect(), fillColour_.resolve(palette()));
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
    // Qt sends the release to the widget that took the press, even with the pointer elsewhere, so
    // dragging off before letting go cancels the click.
    if (rect().contains(event->position().toPoint())) {
      emit clicked();
    }
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

}  // namespace forms
