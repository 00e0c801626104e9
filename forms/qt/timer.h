// A periodic timer that is part of the window: it ticks from creation until the window goes.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <functional>

namespace forms {

class Timer : public QObject {
  Q_OBJECT

public:
  /// Starts ticking at once when `enabled`.
  Timer(int intervalMs, bool enabled, QObject* parent);

  [[nodiscard]] bool isEnabled() const { return timer_.isActive(); }
  void setEnabled(bool enabled);
  [[nodiscard]] int interval() const { return intervalMs_; }
  void onTick(std::function<void()> handler);

  /// Delivers one tick now, as the event loop would; lets tests step time instead of sleeping.
  void fire() { emit tick(); }

signals:
  void tick();

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  // A basic timer rather than a QTimer: the tick is emitted straight from the timer event,
  // without a second signal on the way, since it runs ten times a second for the window's life.
  QBasicTimer timer_;
  int intervalMs_;
};

}  // namespace forms
