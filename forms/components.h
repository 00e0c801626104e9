// The window's components. Those that Qt already provides as the window needs them are plain
// names for Qt's widgets; the others are small classes of their own.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "combobox.h"
#include "label.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "timer.h"

namespace forms {

/// A captioned container; the controls in it are placed from its top-left corner.
using Frame = QGroupBox;
/// A single-line text the user can edit.
using TextBox = QLineEdit;
using CommandButton = QPushButton;

}  // namespace forms
