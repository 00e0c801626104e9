// A fixed picture in a sunken border, drawn from the top-left corner; it takes no input.
#pragma once

#include <QLabel>

namespace forms {

class PictureBox : public QLabel {
  Q_OBJECT

public:
  explicit PictureBox(const QPixmap& picture, QWidget* parent = nullptr);
};

}  // namespace forms
