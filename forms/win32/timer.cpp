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
  SetTimer(window_, id_, static_cast<UINT>(intervalMs_), nullptr);
}

Timer::~Timer() {
  if (IsWindow(window_) != FALSE) {
    KillTimer(window_, id_);
  }
}

}  // namespace forms
