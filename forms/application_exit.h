// How the program ends once its event loop has returned.
#pragma once

namespace forms {

/// Ends the program with the event loop's status. On Wayland the process ends at once, without
/// Qt's tear-down: Qt 6.4's Wayland client can wait forever there for its own event thread, which
/// leaves a closed window's program running. Elsewhere it returns the status for main to return.
int finishApplication(int status);

}  // namespace forms
