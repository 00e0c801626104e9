// The form's window: its frame, title, icon, font and fixed size.
#include "form.h"

#include <QDir>
#include <QIcon>

#include "text.h"
#include "twips.h"

namespace forms {
namespace {

// The boxes were laid out for a small dialog font; at this size every caption and both order
// texts fit their fixed boxes.
constexpr int kFontPixelSize = 10;

// The icon's small images come from the named icon file, the larger ones, which desktops show at
// scale 2 and in their task switchers, from every image under icons/ among the resources.
QIcon iconUpTo256(const QString& file) {
  QIcon icon(file);
  const QDir larger(QStringLiteral(":/icons"));
  for (const QString& name : larger.entryList(QDir::Files)) {
    icon.addFile(larger.filePath(name));
  }
  return icon;
}

}  // namespace

Form::Form(const FormDescription& description)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(toQString(description.name));
  setWindowTitle(toQString(description.caption));
  setWindowIcon(iconUpTo256(QStringLiteral(":/") + toQString(description.icon)));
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
