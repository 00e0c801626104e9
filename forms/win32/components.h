// The window's components on Win32: the form and the controls placed in it, each on Windows' own
// control of its kind, and the timer.
#pragma once

#include "combobox.h"
#include "commandbutton.h"
#include "form.h"
#include "frame.h"
#include "label.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "textbox.h"
#include "timer.h"
