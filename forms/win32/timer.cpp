// The form's timers are Win32 timers of its window, told apart by their ids.
#include "timer.h"

namespace forms {
namespace {

UINT_PTR nextTimerId() {
  static UINT_PTR last = 0;
  return ++last;
}

}  // namespace

Timer::Timer(Container& owner, std::string_view name, int intervalMs)
    : window_(owner.form().hwnd()), name_(name), intervalMs_(intervalMs), id_(nextTimerId()) {
  setEnabled(true);
}

Timer::~Timer() { setEnabled(false); }

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_ || IsWindow(window_) == FALSE) {
    return;
  }
  if (enabled) {
    enabled_ = SetTimer(window_, id_, static_cast<UINT>(intervalMs_), nullptr) != 0;
  } else {
    KillTimer(window_, id_);
    enabled_ = false;
  }
}

}  // namespace forms
