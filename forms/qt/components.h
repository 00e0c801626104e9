// The window's components on Qt: the form and the controls placed in it, each on the Qt widget
// of its kind, the timer and the application. A control is made with add(), from the name, twips
// rectangle and text that describe it, as on every platform; each meets the forms contract.
#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

#include "application.h"
#include "combobox.h"
#include "commandbutton.h"
#include "contract.h"
#include "form.h"
#include "frame.h"
#include "label.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "text.h"
#include "textbox.h"
#include "timer.h"
#include "twips.h"

namespace forms {

// How each kind of control is made in its container from the text that describes it: the
// caption, the initial text, or for a picture box the name of its picture among the resources.
PictureBox* create(std::type_identity<PictureBox>, Container& container, std::string_view picture);
Frame* create(std::type_identity<Frame>, Container& container, std::string_view caption);
TextBox* create(std::type_identity<TextBox>, Container& container, std::string_view text);
ComboBox* create(std::type_identity<ComboBox>, Container& container, std::string_view text);
OptionButton* create(std::type_identity<OptionButton>, Container& container,
                     std::string_view caption);
/// A label shows its fill and nothing else: it has no caption.
Label* create(std::type_identity<Label>, Container& container, std::string_view text);
CommandButton* create(std::type_identity<CommandButton>, Container& container,
                      std::string_view caption);

/// Makes a control of type T in `container`, at `rect`; the container's widget owns it.
template <typename T>
T& add(Container& container, std::string_view name, TwipsRect rect, std::string_view text) {
  T* control = create(std::type_identity<T>{}, container, text);
  control->setObjectName(toQString(name));
  control->setGeometry(twipsRect(rect));
  container.form().appendToTabOrder(control);
  return *control;
}

/// Makes a timer that ticks every `intervalMs` from now on, owned by `owner`'s widget.
template <std::same_as<Timer> T>
T& add(Container& owner, std::string_view name, int intervalMs) {
  auto* timer = new Timer(intervalMs, true, owner.containerWindow());
  timer->setObjectName(toQString(name));
  return *timer;
}

// The whole contract, of this backend's components; what it checks is listed once, in contract.h.
static_assert(contract::Backend<Form, Container, Frame, Label, TextBox, ComboBox, OptionButton,
                                CommandButton, PictureBox, Timer, Application>);

}  // namespace forms
