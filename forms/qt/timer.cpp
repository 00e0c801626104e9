// The window's periodic timer.
#include "timer.h"

#include <QTimerEvent>
#include <utility>

namespace forms {

Timer::Timer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), intervalMs_(intervalMs) {
  setEnabled(enabled);
}

void Timer::setEnabled(bool enabled) {
  if (enabled) {
    // Starting a running timer restarts its interval, so enabling twice never yields two timers.
    timer_.start(intervalMs_, Qt::CoarseTimer, this);
  } else {
    timer_.stop();
  }
}

// Each call adds a handler beside the earlier ones, run in the order they were connected.
void Timer::onTick(std::function<void()> handler) {
  connect(this, &Timer::tick, this, std::move(handler));
}

void Timer::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timer_.timerId()) {
    emit tick();
    return;
  }
  QObject::timerEvent(event);
}

}  // namespace forms
