// A periodic timer of the form: it ticks from creation until the form goes, through the form's
// event loop like any input.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "form.h"

namespace forms {

class Timer : public Component {
public:
  /// Starts ticking at once. The owner only says which form's loop delivers the ticks.
  Timer(Container& owner, std::string_view name, int intervalMs);
  ~Timer() override;

  void onTick(std::function<void()> handler) { handler_ = std::move(handler); }
  [[nodiscard]] UINT_PTR id() const { return id_; }
  [[nodiscard]] int interval() const { return intervalMs_; }
  [[nodiscard]] bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Delivers one tick now, as the event loop would.
  void fire() {
    if (handler_) {
      handler_();
    }
  }

private:
  HWND window_;
  std::string name_;
  int intervalMs_;
  UINT_PTR id_;
  bool enabled_ = false;
  std::function<void()> handler_;
};

}  // namespace forms
