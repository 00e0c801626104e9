// A fixed picture in a sunken border, drawn from the top-left corner; it takes no input.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace forms {

class PictureBox : public QLabel {
  Q_OBJECT

public:
  /// sharperFile holds the same picture at twice the size, shown instead where the screen has
  /// more than one device pixel to a pixel and read only once it is needed there; without one
  /// the picture is scaled up on such a screen.
  explicit PictureBox(const QPixmap& picture, QString sharperFile = {}, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString sharperFile_;
  QPixmap sharper_;
};

}  // namespace forms
