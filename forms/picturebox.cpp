// The fixed picture box. At a device pixel ratio of 1 it is a plain QLabel with a pixmap; above 1
// it paints the twice-the-size picture itself, chosen when it paints, so that a window moved to
// a screen of another ratio shows the right one.
#include "picturebox.h"

#include <QPainter>
#include <utility>

namespace forms {

PictureBox::PictureBox(const QPixmap& picture, QString sharperFile, QWidget* parent)
    : QLabel(parent), sharperFile_(std::move(sharperFile)) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setPixmap(picture);
  setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  if (devicePixelRatioF() > 1 && sharper_.isNull() && !sharperFile_.isEmpty()) {
    sharper_.load(sharperFile_);
    // Drawn at its own size in device pixels, it covers the same area as the 1x picture.
    sharper_.setDevicePixelRatio(2);
    sharperFile_.clear();
  }
  if (devicePixelRatioF() <= 1 || sharper_.isNull()) {
    QLabel::paintEvent(event);
    return;
  }
  // The border as QLabel draws it, then the picture where QLabel puts its own.
  QPainter painter(this);
  drawFrame(&painter);
  // Between 1 and 2 the picture is scaled down, which needs smoothing to stay readable.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(contentsRect().topLeft(), sharper_);
}

}  // namespace forms
