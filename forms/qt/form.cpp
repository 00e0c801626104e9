// The form's window: its frame, title, icon, font and fixed size.
#include "form.h"

#include <QIcon>

#include "text.h"
#include "twips.h"

namespace forms {
namespace {

// The boxes were laid out for a small dialog font; at this size every caption and both order
// texts fit their fixed boxes.
constexpr int kFontPixelSize = 10;

}  // namespace

Form::Form(const FormDescription& description)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(toQString(description.name));
  setWindowTitle(toQString(description.caption));
  setWindowIcon(QIcon(QStringLiteral(":/") + toQString(description.icon)));
  QFont smallFont = font();
  smallFont.setPixelSize(kFontPixelSize);
  setFont(smallFont);
  setFixedSize(twipsSize(description.clientSize.width, description.clientSize.height));
}

void Form::appendToTabOrder(QWidget* control) {
  if (control->focusPolicy() == Qt::NoFocus) {
    return;
  }
  if (lastInTabOrder_ != nullptr) {
    setTabOrder(lastInTabOrder_, control);
  }
  lastInTabOrder_ = control;
}

}  // namespace forms
