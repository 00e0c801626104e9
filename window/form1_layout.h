// What Form1 is made of, for every toolkit the window is built with: its caption, size and icon,
// and its controls in tab order, each with its kind, container, rectangle in twips and text. The
// window is built from this table alone, so the Linux and the Windows window cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calculator/segment_code.h"
#include "form_description.h"

namespace segcode::form1 {

inline constexpr std::string_view kName = "Form1";
inline constexpr std::string_view kCaption = "Kelmora  qel专版";
inline constexpr forms::TwipsSize kClientSize{6780, 3045};
inline constexpr forms::FormDescription kForm{kName, kCaption, kClientSize, "segcode.ico"};
inline constexpr std::string_view kWelcome = "Brantovel欢迎您的使用！网站:";
inline constexpr std::string_view kInitialCharacter = "0";

enum class Kind : std::uint8_t {
  PictureBox,
  Frame,
  TextBox,
  ComboBox,
  OptionButton,
  Label,
  CommandButton
};

struct Control {
  std::string_view name;
  Kind kind;
  /// The form or the frame the control sits in; it comes earlier in the table.
  std::string_view container;
  forms::TwipsRect rect;
  /// The caption, the initial text, or for the picture box the name of its picture asset.
  std::string_view text;
};

// In tab order: the order in which the keyboard's Tab visits the controls that take the focus.
// The segments, a to dp, are Label1 to Label8.
inline constexpr std::array<Control, 21> kControls{{
    {"Picture1", Kind::PictureBox, kName, {120, 120, 2175, 2535}, "reference.jpg"},
    {"Frame1", Kind::Frame, kName, {2400, 120, 1935, 2535}, "点击区"},
    {"Frame3", Kind::Frame, kName, {4560, 1560, 2055, 1095}, "输出"},
    {"Text1", Kind::TextBox, "Frame3", {120, 240, 1815, 735}, ""},
    {"Frame4", Kind::Frame, kName, {5640, 120, 975, 615}, "常用字符"},
    {"Combo1", Kind::ComboBox, "Frame4", {120, 240, 735, 300}, kInitialCharacter},
    {"Frame5", Kind::Frame, kName, {5640, 840, 975, 615}, "排列顺序"},
    {"Combo2", Kind::ComboBox, "Frame5", {120, 240, 735, 300}, kOrderDpA},
    {"Frame2", Kind::Frame, kName, {4560, 120, 975, 975}, "极性"},
    {"Option2", Kind::OptionButton, "Frame2", {120, 600, 735, 255}, "共阳"},
    {"Option1", Kind::OptionButton, "Frame2", {120, 240, 735, 255}, "共阴"},
    {"Label1", Kind::Label, "Frame1", {600, 360, 735, 135}, ""},
    {"Label2", Kind::Label, "Frame1", {1320, 480, 135, 735}, ""},
    {"Label3", Kind::Label, "Frame1", {1320, 1320, 135, 735}, ""},
    {"Label4", Kind::Label, "Frame1", {600, 2040, 735, 135}, ""},
    {"Label5", Kind::Label, "Frame1", {480, 1320, 135, 735}, ""},
    {"Label6", Kind::Label, "Frame1", {480, 480, 135, 735}, ""},
    {"Label7", Kind::Label, "Frame1", {600, 1200, 735, 135}, ""},
    {"Label8", Kind::Label, "Frame1", {1560, 2160, 135, 135}, ""},
    {"Command1", Kind::CommandButton, kName, {4560, 1200, 975, 255}, "常用输出"},
    {"Text2", Kind::TextBox, kName, {120, 2760, 6495, 270}, ""},
}};

/// The refresh timer: it has no place on the window, only an owner.
inline constexpr std::string_view kTimerName = "Timer1";
inline constexpr std::string_view kTimerContainer = "Frame1";
inline constexpr int kRefreshIntervalMs = 100;

/// The position of a control in kControls; the size of the table when there is none so named.
constexpr std::size_t indexOf(std::string_view name) {
  std::size_t i = 0;
  while (i < kControls.size() && kControls[i].name != name) {
    ++i;
  }
  return i;
}

// Each control's container is the form or a frame that comes before it, so one pass over the
// table in order can build the window.
constexpr bool containersComeFirst() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const std::string_view container = kControls[i].container;
    if (container == kName) {
      continue;
    }
    const std::size_t at = indexOf(container);
    if (at >= i || kControls[at].kind != Kind::Frame) {
      return false;
    }
  }
  const std::size_t timerAt = indexOf(kTimerContainer);
  return timerAt < kControls.size() && kControls[timerAt].kind == Kind::Frame;
}
static_assert(containersComeFirst());

/// The place in kControls of the first segment control, Label1, which shows segment a.
inline constexpr std::size_t kFirstSegment = indexOf("Label1");

// The segment controls, Label1 to Label8, follow one another in the table, a to dp, and no other
// control is a label, so a label's place in the table less kFirstSegment is the segment it shows.
constexpr bool segmentsContiguousInOrder() {
  constexpr std::string_view kLabelName = "Label";
  for (std::size_t segment = 0; segment < kSegmentCount; ++segment) {
    const std::size_t at = kFirstSegment + segment;
    if (at >= kControls.size() || kControls[at].kind != Kind::Label) {
      return false;
    }
    const std::string_view name = kControls[at].name;
    if (name.size() != kLabelName.size() + 1 || !name.starts_with(kLabelName) ||
        name.back() != static_cast<char>('1' + segment)) {
      return false;
    }
  }
  std::size_t labels = 0;
  for (const Control& control : kControls) {
    labels += control.kind == Kind::Label ? 1 : 0;
  }
  return labels == kSegmentCount && static_cast<std::size_t>(Segment::Dp) == kSegmentCount - 1;
}
static_assert(segmentsContiguousInOrder());

/// The segment that the label at `index` in kControls shows.
constexpr Segment segmentShownAt(std::size_t index) {
  return static_cast<Segment>(index - kFirstSegment);
}

}  // namespace segcode::form1
