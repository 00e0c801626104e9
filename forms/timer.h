// A periodic timer that is part of the window: it ticks from creation until the window goes.
#pragma once

#include <QObject>
#include <QTimer>

namespace forms {

class Timer : public QObject {
  Q_OBJECT

public:
  /// Starts ticking at once when `enabled`.
  Timer(int intervalMs, bool enabled, QObject* parent);

  [[nodiscard]] bool isEnabled() const { return timer_.isActive(); }
  void setEnabled(bool enabled);
  [[nodiscard]] int interval() const { return timer_.interval(); }

  /// Delivers one tick now, as the event loop would; lets tests step time instead of sleeping.
  void fire() { emit tick(); }

signals:
  void tick();

private:
  QTimer timer_;
};

}  // namespace forms
