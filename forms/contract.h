// The forms contract: what every backend offers the window and the program's entry point,
// declared once, with the one list of its checks (Backend, at the end). Each backend asserts that
// list of its own components where it declares them (its components.h), so the window and the
// entry point, written once, build on every toolkit, and a member that differs on one backend
// fails that backend's build. A member is required at the exact signature given here: an
// overload with other parameters or another const-ness does not meet it.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "colour.h"
#include "container.h"
#include "form_description.h"
#include "geometry.h"
#include "program_identity.h"

namespace forms::contract {

/// What runs when the user acts on a control, or when a timer ticks.
using Handler = std::function<void()>;

/// The form or a frame: a BasicContainer over the toolkit's handle of a window.
template <typename T>
concept Container = std::derived_from<T, BasicContainer<typename T::NativeWindow>>;

// clang-format 14 and 19 (Debian 12's and 13's) lay out a requires expression of one requirement
// differently, so these few keep the layout they are written in.
// clang-format off
/// The top-level window, made from its description and shown by the application.
template <typename T>
concept Form = Container<T> && std::constructible_from<T, const FormDescription&> &&
               !std::convertible_to<const FormDescription&, T> &&
               requires {
  static_cast<void (T::*)()>(&T::show);
};

/// A control of kind T is made in a container from its name, its rectangle in twips and its text
/// (a caption, an initial text or a picture's name), and the form owns it.
template <typename T, typename In>
concept MadeIn = Container<In> &&
    requires(In& container, std::string_view name, TwipsRect rect, std::string_view text) {
  { add<T>(container, name, rect, text) } -> std::same_as<T&>;
};

/// Runs the handler whenever the user clicks the control. A control is given one handler.
template <typename T>
concept Clickable = requires {
  static_cast<void (T::*)(Handler)>(&T::onClick);
};

/// Can be told what screen readers call it.
template <typename T>
concept Named = requires {
  static_cast<void (T::*)(std::string_view)>(&T::setAccessibleName);
};
// clang-format on

/// A captioned frame that controls are placed in; the option buttons in one frame are one group.
template <typename T, typename In>
concept Frame = Container<T> && MadeIn<T, In>;

/// A rectangle with a fixed single border and a fill colour that the program reads and writes,
/// which reports a click (a press and release of the left button, both on it). Made checkable,
/// it is checked exactly while it shows the checked fill, and screen readers read it as a check
/// box whose action is a click.
template <typename T, typename In>
concept Label = MadeIn<T, In> && Clickable<T> && Named<T> && requires {
  static_cast<Colour (T::*)() const>(&T::fillColour);
  static_cast<void (T::*)(Colour)>(&T::setFillColour);
  static_cast<void (T::*)(Colour)>(&T::setCheckedFill);
  static_cast<bool (T::*)() const>(&T::isCheckable);
  static_cast<bool (T::*)() const>(&T::isChecked);
  static_cast<void (T::*)()>(&T::click);
};

/// A single-line text that the user edits and the program writes, shown from its start.
template <typename T, typename In>
concept TextBox = MadeIn<T, In> && Named<T> && requires {
  static_cast<void (T::*)(std::string_view)>(&T::setUtf8Text);
  static_cast<std::string (T::*)() const>(&T::utf8Text);
};

/// An editable combo box: the program reads its text and appends to its list, and a click is
/// reported only when the user chooses an item of that list, never for typing.
template <typename T, typename In>
concept ComboBox = MadeIn<T, In> && Clickable<T> && requires {
  static_cast<void (T::*)(std::string_view)>(&T::appendItem);
  static_cast<const std::string& (T::*)() const>(&T::utf8Text);
};

/// One of a group of options, the group being the container's: exactly one is selected once one
/// is, and the selected one is the group's only Tab stop.
template <typename T, typename In>
concept OptionButton = MadeIn<T, In> && requires {
  static_cast<bool (T::*)() const>(&T::isChecked);
  static_cast<void (T::*)(bool)>(&T::setChecked);
};

/// A push button that reports a click.
template <typename T, typename In>
concept CommandButton = MadeIn<T, In> && Clickable<T>;

/// A fixed picture, named among the program's resources; it takes no input.
template <typename T, typename In>
concept PictureBox = MadeIn<T, In> && Named<T> && requires {
  static_cast<void (T::*)(std::string_view)>(&T::setAccessibleDescription);
};

/// A periodic timer of the form, made ticking, whose ticks come through the event loop like any
/// input. fire() delivers one tick at once, as the loop would.
template <typename T, typename In>
concept Timer = Container<In> && requires(In& owner, std::string_view name, int intervalMs) {
  { add<T>(owner, name, intervalMs) } -> std::same_as<T&>;
} && requires {
  static_cast<void (T::*)(Handler)>(&T::onTick);
  static_cast<int (T::*)() const>(&T::interval);
  static_cast<bool (T::*)() const>(&T::isEnabled);
  static_cast<void (T::*)(bool)>(&T::setEnabled);
  static_cast<void (T::*)()>(&T::fire);
};

/// Made once for the program, by its entry point, from the arguments the entry point was given
/// and the program's identity, the same way on every backend.
template <typename T>
concept MadeForTheProgram =
    std::constructible_from<T, int&, char**, const ProgramIdentity&> && !std::copy_constructible<T>;

/// The program's run time: made first, it says why the program cannot start, if it cannot, in one
/// line that begins with the program's name, and then shows the form and runs the event loop
/// until the form is closed, returning the exit status.
template <typename T, typename F>
concept Application = Form<F> && MadeForTheProgram<T> && requires {
  static_cast<std::optional<std::string> (T::*)() const>(&T::failure);
  static_cast<int (T::*)(F&)>(&T::run);
};

/// The whole contract, of one backend's components: each backend asserts this of its own types,
/// so what is checked is listed here alone.
// clang-format 14 and 19 break this one differently too.
// clang-format off
template <typename FormT, typename ContainerT, typename FrameT, typename LabelT, typename TextBoxT,
          typename ComboBoxT, typename OptionButtonT, typename CommandButtonT, typename PictureBoxT,
          typename TimerT, typename ApplicationT>
concept Backend =
    Form<FormT> && Frame<FrameT, ContainerT> && Label<LabelT, ContainerT> &&
    TextBox<TextBoxT, ContainerT> && ComboBox<ComboBoxT, ContainerT> &&
    OptionButton<OptionButtonT, ContainerT> && CommandButton<CommandButtonT, ContainerT> &&
    PictureBox<PictureBoxT, ContainerT> && Timer<TimerT, ContainerT> &&
    Application<ApplicationT, FormT>;
// clang-format on

}  // namespace forms::contract
