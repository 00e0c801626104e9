// A single-line text the user can edit and the program writes.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

namespace forms {

class TextBox : public QLineEdit {
  Q_OBJECT

public:
  explicit TextBox(QWidget* parent = nullptr);

  /// Replaces the text; the line is shown from its start.
  void setUtf8Text(std::string_view text);
  [[nodiscard]] std::string utf8Text() const { return text().toStdString(); }

  using QLineEdit::setAccessibleName;
  void setAccessibleName(std::string_view name);
};

}  // namespace forms
