// A plain rectangle with a fixed single border and a fill colour the program reads and writes,
// which reports a click. A label can also stand for a two-state control, checked while it shows
// one fill: assistive technology then reads it as a check box and can click it.
#pragma once

#include <QFrame>
#include <functional>
#include <string_view>

#include "colour.h"
#include "label_fill.h"

namespace forms {

class Label : public QFrame {
  Q_OBJECT

public:
  explicit Label(QWidget* parent = nullptr);

  [[nodiscard]] Colour fillColour() const { return fill_.colour(); }
  /// Repaints only when the colour really changes.
  void setFillColour(Colour colour);

  /// Makes the label checkable: checked exactly while its fill is `fill`. Assistive technology
  /// learns of every change of that state, and its one action on the label is a click.
  void setCheckedFill(Colour fill) { fill_.setCheckedFill(fill); }
  [[nodiscard]] bool isCheckable() const { return fill_.isCheckable(); }
  [[nodiscard]] bool isChecked() const { return fill_.isChecked(); }

  /// Does what a click with the mouse does; the accessibility action comes here.
  void click() { emit clicked(); }
  void onClick(std::function<void()> handler);

  using QFrame::setAccessibleName;
  void setAccessibleName(std::string_view name);

signals:
  /// A press and release of the left button, both on this label, or click().
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  LabelFill fill_;
  bool pressed_ = false;
};

}  // namespace forms
