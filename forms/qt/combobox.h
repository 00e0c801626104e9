// An editable combo box whose text the program reads, whose list it appends to, and which reports
// a click only when the user chooses an item of that list.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <string_view>

namespace forms {

class ComboBox : public QComboBox {
  Q_OBJECT

public:
  explicit ComboBox(QWidget* parent = nullptr);

  /// Appends an item at the end of the list; the text in the field stays as it is.
  void appendItem(const QString& text);
  void appendItem(std::string_view text);

  /// The text of the field in UTF-8, kept up to date as it changes, so that a reader polling it
  /// many times a second converts nothing.
  [[nodiscard]] const std::string& utf8Text() const { return utf8Text_; }

  void onClick(std::function<void()> handler);

signals:
  /// The user chose an item of the list: with the mouse in the drop-down or with the arrow keys.
  /// Typing in the field, pressing Return in it or leaving it never raises it.
  void clicked();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Turning the wheel over a closed box would change the text without the user choosing anything.
  void wheelEvent(QWheelEvent* event) override;

private:
  std::string utf8Text_;
  // Set while Qt finishes an edit, which activates an item equal to the typed text.
  bool finishingEdit_ = false;
};

}  // namespace forms
