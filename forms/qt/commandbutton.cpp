// The command button, on Qt's push button.
#include "commandbutton.h"

namespace forms {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CommandButton::onClick(const std::function<void()>& handler) {
  connect(this, &QPushButton::clicked, this, handler);
}

}  // namespace forms
