// A fixed picture in a sunken border, drawn from the top-left corner; it takes no input.
#pragma once

#include <QLabel>
#include <string_view>

namespace forms {

class PictureBox : public QLabel {
  Q_OBJECT

public:
  explicit PictureBox(const QPixmap& picture, QWidget* parent = nullptr);

  using QLabel::setAccessibleDescription;
  using QLabel::setAccessibleName;
  void setAccessibleName(std::string_view name);
  void setAccessibleDescription(std::string_view description);
};

}  // namespace forms
