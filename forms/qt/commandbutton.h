// A push button that reports a click.
#pragma once

#include <QPushButton>
#include <functional>

namespace forms {

class CommandButton : public QPushButton {
  Q_OBJECT

public:
  explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

  void onClick(std::function<void()> handler);
};

}  // namespace forms
