// The command button on Windows' push button: a click with the mouse, or Space while it has the
// focus, arrives as BN_CLICKED.
#include "commandbutton.h"

#include "text.h"

namespace forms {

CommandButton::CommandButton(Container& container, std::string_view name, TwipsRect rect,
                             std::string_view caption)
    : Control(container, name, rect) {
  create(0, L"BUTTON", toUtf16(caption), WS_TABSTOP | BS_PUSHBUTTON);
}

void CommandButton::command(WORD code) {
  if (code == BN_CLICKED && clicked_) {
    clicked_();
  }
}

}  // namespace forms
