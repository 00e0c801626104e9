// The frame, on Qt's group box.
#include "frame.h"

namespace forms {

Frame::Frame(const QString& caption, Container& container)
    : QGroupBox(caption, container.containerWindow()), container_(container) {}

}  // namespace forms
