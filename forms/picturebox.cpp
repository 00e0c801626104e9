// The fixed picture box.
#include "picturebox.h"

namespace forms {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setPixmap(picture);
  setFocusPolicy(Qt::NoFocus);
}

}  // namespace forms
