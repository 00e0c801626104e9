// The fixed picture box.
#include "picturebox.h"

#include "text.h"

namespace forms {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  // QLabel centres a pixmap vertically by default; this pins it to the top-left corner, inside the
  // border.
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setPixmap(picture);
  setFocusPolicy(Qt::NoFocus);
}

// The QString argument selects QWidget's setter, so this does not call itself.
void PictureBox::setAccessibleName(std::string_view name) { setAccessibleName(toQString(name)); }

void PictureBox::setAccessibleDescription(std::string_view description) {
  setAccessibleDescription(toQString(description));
}

}  // namespace forms
