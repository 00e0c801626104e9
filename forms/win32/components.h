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

static_assert(contract::Form<Form>);
static_assert(contract::Frame<Frame, Container>);
static_assert(contract::Label<Label, Container>);
static_assert(contract::TextBox<TextBox, Container>);
static_assert(contract::ComboBox<ComboBox, Container>);
static_assert(contract::OptionButton<OptionButton, Container>);
static_assert(contract::CommandButton<CommandButton, Container>);
static_assert(contract::PictureBox<PictureBox, Container>);
static_assert(contract::Timer<Timer, Container>);
static_assert(contract::Application<Application, Form>);

}  // namespace forms
