// Asks a top-level window to close the way a window manager's close button does: a WM_PROTOCOLS
// client message carrying WM_DELETE_WINDOW. The test's X server runs no window manager, and the
// X tools at hand can only destroy a window or kill its client, which no user ever does.
//
// Usage: e2e_close_window WINDOW-ID   (decimal or 0x hexadecimal; DISPLAY names the server)
#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: e2e_close_window WINDOW-ID\n";
    return 2;
  }
  char* end = nullptr;
  const unsigned long window = std::strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0' || window == 0) {
    std::cerr << "e2e_close_window: not a window id: " << argv[1] << '\n';
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "e2e_close_window: cannot open the display\n";
    return 1;
  }

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  // XSync rather than XFlush: a bad window id must be reported before the display is closed.
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0 ? 0 : 1;
}
