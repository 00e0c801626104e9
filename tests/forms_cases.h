// The cases both forms backends are held to, whatever toolkit runs them: where a control sits for
// its twips, when a label reports a click and what its fill says, which input on a combo box is a
// click, which option is its group's Tab stop, and how a timer ticks. The Qt and the Win32 forms
// tests each drive their backend through these with that toolkit's own input.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "colour.h"
#include "geometry.h"
#include "label_fill.h"

namespace forms::cases {

inline constexpr Colour kLit{0x0000FFU};
inline constexpr Colour kGreen{0x00FF00U};

// Placement in twips, from the top-left corner of the form or frame that holds the control.

struct PixelRect {
  int left;
  int top;
  int width;
  int height;
};

enum class Placed : std::uint8_t { FrameOnTheForm, LabelInAFrame, TextBoxOnTheForm };

struct Placement {
  std::string_view what;
  Placed control;
  TwipsRect twips;
  PixelRect at96;
  /// At 144 dots per inch every control grows by half, halves rounded up: 1935 twips are 129
  /// pixels at 96 and 193.5, so 194, at 144.
  PixelRect at144;
};

inline constexpr std::array<Placement, 3> kPlacements{{
    {"Frame1",
     Placed::FrameOnTheForm,
     {2400, 120, 1935, 2535},
     {160, 8, 129, 169},
     {240, 12, 194, 254}},
    {"Label8", Placed::LabelInAFrame, {1560, 2160, 135, 135}, {104, 144, 9, 9}, {156, 216, 14, 14}},
    {"Text2",
     Placed::TextBoxOnTheForm,
     {120, 2760, 6495, 270},
     {8, 184, 433, 18},
     {12, 276, 650, 27}},
}};

/// The form's client area and its size in pixels at 96 dots per inch.
inline constexpr TwipsSize kClientSize{6780, 3045};
inline constexpr int kClientWidthAt96 = 452;
inline constexpr int kClientHeightAt96 = 203;

// A label's clicks: one sequence of mouse input, with the clicks counted from its start after
// each step. On or off says whether the pointer is over the label.

enum class Mouse : std::uint8_t {
  LeftPressOn,
  LeftReleaseOn,
  LeftReleaseOff,
  RightPressOn,
  RightReleaseOn,
  // The second press of a quick second click: a double-click where the toolkit reports one.
  LeftSecondPressOn,
};

struct MouseStep {
  Mouse input;
  int clicksSoFar;
};

inline constexpr std::array<MouseStep, 14> kLabelMouse{{
    // A press and a release of the left button, both on the label, is a click.
    {Mouse::LeftPressOn, 0},
    {Mouse::LeftReleaseOn, 1},
    // The right button clicks nothing.
    {Mouse::RightPressOn, 1},
    {Mouse::RightReleaseOn, 1},
    // Pressed on it and released off it: no click, as with a button.
    {Mouse::LeftPressOn, 1},
    {Mouse::LeftReleaseOff, 1},
    // Released on it without a press there first.
    {Mouse::LeftReleaseOn, 1},
    // A quick second click is a click all the same.
    {Mouse::LeftPressOn, 1},
    {Mouse::LeftReleaseOn, 2},
    {Mouse::LeftSecondPressOn, 2},
    {Mouse::LeftReleaseOn, 3},
    // Pressed on it, released off it, once more.
    {Mouse::LeftPressOn, 3},
    {Mouse::LeftReleaseOff, 3},
    {Mouse::LeftReleaseOn, 3},
}};

// A label's fill is its state: each step sets the fill, or the fill that counts as checked, and
// says what the label then reports, and whether the step was news for assistive technology (a
// change between checked and not). The first step is the label as made. The rule is the one
// forms/label_fill.h keeps for both backends.

enum class FillChange : std::uint8_t { None, Fill, CheckedFill };

struct FillStep {
  std::string_view what;
  FillChange change;
  Colour colour;
  Colour fill;
  bool checkable;
  bool checked;
  bool news;
};

inline constexpr std::array<FillStep, 7> kLabelFill{{
    {"as made: the button face",
     FillChange::None,
     {},
     system_colour::kButtonFace,
     false,
     false,
     false},
    {"set dark again", FillChange::Fill, system_colour::kButtonFace, system_colour::kButtonFace,
     false, false, false},
    {"made checkable by the lit fill", FillChange::CheckedFill, kLit, system_colour::kButtonFace,
     true, false, false},
    {"lit", FillChange::Fill, kLit, kLit, true, true, true},
    {"lit again is no news", FillChange::Fill, kLit, kLit, true, true, false},
    {"any other colour is not checked", FillChange::Fill, kGreen, kGreen, true, false, true},
    {"one unchecked fill for another is no news", FillChange::Fill, system_colour::kButtonFace,
     system_colour::kButtonFace, true, false, false},
}};

/// Makes the step's change on the rule both backends' labels keep; true when it was news.
inline bool changeFill(LabelFill& fill, const FillStep& step) {
  switch (step.change) {
    case FillChange::None:
      return false;
    case FillChange::Fill:
      return fill.set(step.colour).checkedState;
    case FillChange::CheckedFill:
      fill.setCheckedFill(step.colour);
      return false;
  }
  return false;
}

/// Makes the step's change on a label of either backend.
template <typename Label>
void changeFill(Label& label, const FillStep& step) {
  switch (step.change) {
    case FillChange::None:
      break;
    case FillChange::Fill:
      label.setFillColour(step.colour);
      break;
    case FillChange::CheckedFill:
      label.setCheckedFill(step.colour);
      break;
  }
}

// A combo box clicks only when an item of its list is chosen. The box starts with the text
// "1" and then gets these items; each step is input in its field, with the clicks counted from
// the start and the field's text afterwards.

inline constexpr std::string_view kComboText = "1";
inline constexpr std::array<std::string_view, 4> kComboItems{"0", "1", "2", "共"};

enum class ComboInput : std::uint8_t {
  // Down in the field chooses the next item of the list, from the one equal to the text.
  Down,
  // Replaces the whole text by typing `text`.
  Type,
};

struct ComboStep {
  std::string_view what;
  ComboInput input;
  std::string_view text;
  int clicksSoFar;
  std::string_view field;
};

inline constexpr std::array<ComboStep, 4> kComboSteps{{
    {"Down from the text's item", ComboInput::Down, {}, 1, "2"},
    {"Down again, to a text that is not ASCII", ComboInput::Down, {}, 2, "共"},
    {"typing is not choosing", ComboInput::Type, "5", 2, "5"},
    {"nor is typing an item's text", ComboInput::Type, "0", 2, "0"},
}};

// Two option buttons in one frame, made in this order: Option2 and then Option1. Each step
// selects one of them, or none at first, and says which are selected and which are Tab stops.

enum class Option : std::uint8_t { None, Option2, Option1 };

struct OptionStep {
  std::string_view what;
  Option select;
  bool option2Selected;
  bool option1Selected;
  bool option2TabStop;
  bool option1TabStop;
};

inline constexpr std::array<OptionStep, 4> kOptionSteps{{
    {"none selected: the group can still be reached", Option::None, false, false, true, true},
    {"Option1 selected: the only stop", Option::Option1, false, true, false, true},
    {"Option2 selected clears Option1", Option::Option2, true, false, true, false},
    {"Option1 again", Option::Option1, false, true, false, true},
}};

// A timer, enabled or not, left to the event loop for a while and then fired by hand once.

struct TimerCase {
  std::string_view what;
  int intervalMs;
  bool enabled;
  /// At least this many ticks come from the event loop within kTimerWaitMs, or none at all.
  int ticksFromTheLoop;
};

inline constexpr int kTimerWaitMs = 300;
inline constexpr std::array<TimerCase, 2> kTimers{{
    {"enabled: it ticks through the event loop", 10, true, 2},
    {"disabled: the loop brings no tick", 10, false, 0},
}};

}  // namespace forms::cases
