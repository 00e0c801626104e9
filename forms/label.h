// A plain rectangle with a fixed single border and a fill colour the program reads and writes,
// which reports a click.
#pragma once

#include <QFrame>

#include "colour.h"

namespace forms {

class Label : public QFrame {
  Q_OBJECT

public:
  explicit Label(QWidget* parent = nullptr);

  [[nodiscard]] Colour fillColour() const { return fillColour_; }
  /// Repaints only when the colour really changes.
  void setFillColour(Colour colour);

signals:
  /// A press and release of the left button, both on this label.
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  Colour fillColour_ = system_colour::kButtonFace;
  bool pressed_ = false;
};

}  // namespace forms
