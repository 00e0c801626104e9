// The window's components on Win32: the form and the controls placed in it, each on Windows' own
// control of its kind, the timer and the application; each meets the forms contract.
#pragma once

#include "application.h"
#include "combobox.h"
#include "commandbutton.h"
#include "contract.h"
#include "form.h"
#include "frame.h"
#include "label.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "textbox.h"
#include "timer.h"

namespace forms {

// The whole contract, of this backend's components; what it checks is listed once, in contract.h.
static_assert(contract::Backend<Form, Container, Frame, Label, TextBox, ComboBox, OptionButton,
                                CommandButton, PictureBox, Timer, Application>);

}  // namespace forms
