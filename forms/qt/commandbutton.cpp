// The command button, on Qt's push button.
#include "commandbutton.h"

#include <utility>

namespace forms {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CommandButton::onClick(std::function<void()> handler) {
  connect(this, &QPushButton::clicked, this, std::move(handler));
}

}  // namespace forms
