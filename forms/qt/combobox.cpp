// Editable combo box that neither completes, inserts nor reports what the user types.
#include "combobox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <utility>

#include "text.h"

namespace forms {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Typing must neither add to the list nor be completed into an item behind the user's back.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setDuplicatesEnabled(true);
  connect(this, &QComboBox::editTextChanged, this,
          [this](const QString& text) { utf8Text_ = text.toStdString(); });
  // With no completer, Qt raises activated for a choice from the list and the arrow keys, but
  // also when an edit finishes (Return, or the focus leaving) on a text equal to an item; those
  // last two are typing, not choosing.
  connect(this, &QComboBox::activated, this, [this] {
    if (!finishingEdit_) {
      emit clicked();
    }
  });
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  finishingEdit_ = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  QComboBox::keyPressEvent(event);
  finishingEdit_ = false;
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
  finishingEdit_ = true;
  QComboBox::focusOutEvent(event);
  finishingEdit_ = false;
}

void ComboBox::appendItem(const QString& text) {
  // Adding the first item would otherwise make it current and overwrite the field's text.
  // The item equal to the text becomes the current one, so the arrow keys go on from there.
  const QString typed = currentText();
  {
    const QSignalBlocker blocker(this);
    addItem(text);
    setCurrentIndex(findText(typed, Qt::MatchExactly));
  }
  lineEdit()->setText(typed);
  utf8Text_ = typed.toStdString();
}

void ComboBox::appendItem(std::string_view text) { appendItem(toQString(text)); }

void ComboBox::onClick(std::function<void()> handler) {
  connect(this, &ComboBox::clicked, this, std::move(handler));
}

void ComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace forms
