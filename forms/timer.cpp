// The window's periodic timer.
#include "timer.h"

namespace forms {

Timer::Timer(int intervalMs, bool enabled, QObject* parent) : QObject(parent) {
  // Set before setEnabled, whose start() uses the stored interval; left at zero, it would fire on
  // every event-loop pass.
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &Timer::tick);
  setEnabled(enabled);
}

void Timer::setEnabled(bool enabled) {
  if (enabled) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

}  // namespace forms
