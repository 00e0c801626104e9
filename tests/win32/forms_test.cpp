// The Win32 backend of forms on its own, under Wine: text at the UTF-16 boundary, colours, the
// twips geometry at the form's density, and each control's events as Windows delivers them to
// it. What both backends must do comes from the cases they share. The window as a whole, driven
// by real input, is the end-to-end test's.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "colour_resolution.h"
#include "components.h"
#include "forms_cases.h"
#include "text.h"

namespace {

using forms::Colour;
using forms::TwipsRect;

// A form that is never shown; its controls work all the same.
std::unique_ptr<forms::Form> makeForm() {
  return std::make_unique<forms::Form>(
      forms::FormDescription{"Form1", "Test 测试", {6780, 3045}, "none.ico"});
}

// Where a control is in its parent's client area, in pixels.
RECT placeOf(HWND hwnd) {
  // The window rectangle comes in screen coordinates. A RECT is laid out as two POINTs, so mapping
  // 2 points from the null window, the screen, moves both corners into the parent's client area at
  // once.
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring windowText(HWND hwnd) {
  // The length Windows reports leaves out the terminating null, hence one more. It may also exceed
  // the real length, so the string is cut to the count GetWindowTextW returns; an empty text ends
  // as size 0.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct TextCase {
  const char* what;
  std::string_view utf8;
  std::wstring_view utf16;
};

TEST(Text, Utf8AndUtf16AreTheSameText) {
  const std::array<TextCase, 5> cases{{
      {"empty", "", L""},
      {"ASCII", "dp-a", L"dp-a"},
      {"Chinese, three bytes a character", "共阴0-F", L"\u5171\u96340-F"},
      {"outside the BMP: four bytes, a surrogate pair", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
      {"the full-width exclamation of the welcome line", "使用！", L"\u4F7F\u7528\uFF01"},
  }};
  // Both directions are compared with literals, not with each other, so two conversions that are
  // wrong in matching ways cannot pass.
  for (const TextCase& c : cases) {
    EXPECT_EQ(forms::toUtf16(c.utf8), c.utf16) << c.what;
    EXPECT_EQ(forms::toUtf8(c.utf16), c.utf8) << c.what;
  }
}

TEST(Text, WhatIsNotTextBecomesTheReplacementCharacter) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape. The byte FF never occurs in UTF-8: it alone is replaced, and its neighbours stay.
  EXPECT_EQ(forms::toUtf16("a\xFF"
                           "b"),
            L"a\uFFFDb");
  // E5 opens a three-byte sequence that ends after two. The cut sequence gives one replacement
  // character, not one for each byte.
  EXPECT_EQ(forms::toUtf16("\xE5\x85"), L"\uFFFD");
  // A high surrogate without its low half has no UTF-8 form; EF BF BD is U+FFFD in UTF-8.
  EXPECT_EQ(forms::toUtf8(std::wstring(1, L'\xD800')), "\xEF\xBF\xBD");
}

TEST(Colours, PlainValuesAreTheirBytesAndReferencesTheSystemsColourNow) {
  EXPECT_EQ(forms::resolve(Colour{0x0000FFU}), RGB(0xFF, 0x00, 0x00));
  // Red is the lowest byte and blue the highest: 0x123456 has red 0x56, green 0x34 and blue 0x12.
  EXPECT_EQ(forms::resolve(Colour{0x123456U}), RGB(0x56, 0x34, 0x12));
  const std::array<std::pair<Colour, int>, 6> references{{
      {forms::system_colour::kWindowBackground, COLOR_WINDOW},
      {forms::system_colour::kWindowText, COLOR_WINDOWTEXT},
      {forms::system_colour::kHighlight, COLOR_HIGHLIGHT},
      {forms::system_colour::kHighlightText, COLOR_HIGHLIGHTTEXT},
      {forms::system_colour::kButtonFace, COLOR_BTNFACE},
      {forms::system_colour::kButtonText, COLOR_BTNTEXT},
  }};
  for (const auto& [colour, index] : references) {
    EXPECT_EQ(forms::resolve(colour), GetSysColor(index)) << "system colour " << index;
  }

  // A new colour scheme shows at once: nothing was looked up ahead of time.
  const COLORREF before = GetSysColor(COLOR_BTNFACE);
  const int element = COLOR_BTNFACE;
  const COLORREF scheme = RGB(0x20, 0x40, 0x60);
  // SetSysColors changes the colours of the whole session, not just of this process. The check
  // after it must therefore be an EXPECT: an ASSERT that failed there would return before the old
  // colour is put back.
  ASSERT_NE(SetSysColors(1, &element, &scheme), FALSE);
  EXPECT_EQ(forms::resolve(forms::system_colour::kButtonFace), scheme);
  SetSysColors(1, &element, &before);
}

TEST(Geometry, ControlsSitAtTheirTwipsAtTheFormsDensity) {
  auto form = makeForm();
  // The first round of expected places holds for 96 DPI only, where a pixel is 1440 / 96 = 15
  // twips, so at another density the test stops here.
  ASSERT_EQ(form->dpi(), 96);
  auto& holder = forms::add<forms::Frame>(*form, "Holder", TwipsRect{0, 0, 3000, 3000}, "");
  // One handle for each placement, in the order of kPlacements: expectPlaces pairs the two by
  // index, so a new kind of control needs a case below that pushes its handle.
  std::vector<HWND> placed;
  for (const forms::cases::Placement& c : forms::cases::kPlacements) {
    switch (c.control) {
      case forms::cases::Placed::FrameOnTheForm:
        placed.push_back(forms::add<forms::Frame>(*form, c.what, c.twips, "").hwnd());
        break;
      case forms::cases::Placed::LabelInAFrame:
        placed.push_back(forms::add<forms::Label>(holder, c.what, c.twips, "").hwnd());
        break;
      case forms::cases::Placed::TextBoxOnTheForm:
        placed.push_back(forms::add<forms::TextBox>(*form, c.what, c.twips, "").hwnd());
        break;
    }
  }
  const auto expectPlaces = [&](bool at144) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const forms::cases::Placement& c = forms::cases::kPlacements[i];
      const forms::cases::PixelRect want = at144 ? c.at144 : c.at96;
      const RECT got = placeOf(placed[i]);
      EXPECT_EQ(got.left, want.left) << c.what;
      EXPECT_EQ(got.top, want.top) << c.what;
      // The right and bottom of a RECT lie just past the last pixel, so they equal the origin plus
      // the size with nothing subtracted.
      EXPECT_EQ(got.right, want.left + want.width) << c.what;
      EXPECT_EQ(got.bottom, want.top + want.height) << c.what;
    }
  };
  expectPlaces(false);
  RECT client{};
  GetClientRect(form->hwnd(), &client);
  EXPECT_EQ(client.right, forms::cases::kClientWidthAt96);
  EXPECT_EQ(client.bottom, forms::cases::kClientHeightAt96);

  // Moved to a screen of 144 DPI, every control grows by half. (The frame around the client
  // area stays as the system draws it at its own density, so the client area is the
  // end-to-end test's, on a screen really of 144 DPI.)
  RECT suggested{0, 0, 700, 340};
  // The message carries the new density in both words of wParam and the suggested window rectangle
  // in lParam. SendMessageW returns once the form has handled it, so the local rectangle lives
  // long enough and the places can be checked at once. At 144 DPI a pixel is 10 twips: 600 twips
  // go from 40 pixels to 60.
  SendMessageW(form->hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form->dpi(), 144);
  expectPlaces(true);
}

TEST(Label, AClickIsAPressAndAReleaseBothOnIt) {
  auto form = makeForm();
  auto& label = forms::add<forms::Label>(*form, "Label1", TwipsRect{600, 360, 735, 135}, "");
  int clicks = 0;
  label.onClick([&] { ++clicks; });
  // The class asks for no double-clicks, so a quick second press arrives as a press.
  ASSERT_EQ(GetClassLongPtrW(label.hwnd(), GCL_STYLE) & CS_DBLCLKS, 0U);
  const auto mouse = [&](UINT message, int x) {
    // As in real mouse messages, the button counts as held during its press and no longer during
    // its release.
    const WPARAM keys = message == WM_LBUTTONDOWN   ? MK_LBUTTON
                        : message == WM_RBUTTONDOWN ? MK_RBUTTON
                                                    : 0;
    SendMessageW(label.hwnd(), message, keys, MAKELPARAM(x, 3));
  };
  // At 96 DPI the label is 735 / 15 = 49 pixels wide and 135 / 15 = 9 high, so x = 3 at y = 3 is
  // on it and x = 200 is beside it. The release beside it still goes to the label's window, as it
  // does while a window has the mouse captured.
  constexpr int kOn = 3;
  constexpr int kOff = 200;
  for (const forms::cases::MouseStep& step : forms::cases::kLabelMouse) {
    switch (step.input) {
      case forms::cases::Mouse::LeftPressOn:
      case forms::cases::Mouse::LeftSecondPressOn:
        mouse(WM_LBUTTONDOWN, kOn);
        break;
      case forms::cases::Mouse::LeftReleaseOn:
        mouse(WM_LBUTTONUP, kOn);
        break;
      case forms::cases::Mouse::LeftReleaseOff:
        mouse(WM_LBUTTONUP, kOff);
        break;
      case forms::cases::Mouse::RightPressOn:
        mouse(WM_RBUTTONDOWN, kOn);
        break;
      case forms::cases::Mouse::RightReleaseOn:
        mouse(WM_RBUTTONUP, kOn);
        break;
    }
    // Counted after every step rather than at the end, so a click that comes too early, on the
    // press, fails as well.
    EXPECT_EQ(clicks, step.clicksSoFar);
  }
}

TEST(Label, ItsFillIsItsStateAndReadableFromOutside) {
  auto form = makeForm();
  auto& label = forms::add<forms::Label>(*form, "Label1", TwipsRect{600, 360, 735, 135}, "");
  // A bare LabelFill goes through the same steps as the label, so the rule is checked apart from
  // the window that shows it.
  forms::LabelFill rule;
  for (const forms::cases::FillStep& step : forms::cases::kLabelFill) {
    forms::cases::changeFill(label, step);
    EXPECT_EQ(forms::cases::changeFill(rule, step), step.news) << step.what;
    EXPECT_EQ(rule.isChecked(), step.checked) << step.what;
    EXPECT_EQ(label.fillColour(), step.fill) << step.what;
    EXPECT_EQ(label.isCheckable(), step.checkable) << step.what;
    EXPECT_EQ(label.isChecked(), step.checked) << step.what;
    // GetWindowLongW reads the fill from the window's own memory with nothing but the handle. It
    // returns a signed number, and the cast keeps a value with its top bit set comparable with the
    // unsigned colour.
    EXPECT_EQ(static_cast<std::uint32_t>(GetWindowLongW(label.hwnd(), forms::Label::kFillOffset)),
              step.fill.value())
        << step.what;
  }
}

TEST(ComboBox, AppendingKeepsTheFieldAndOnlyAChoiceFromTheListClicks) {
  auto form = makeForm();
  auto& box = forms::add<forms::ComboBox>(*form, "Combo1", TwipsRect{120, 240, 735, 300},
                                          forms::cases::kComboText);
  int clicks = 0;
  // The handler is set before the items are added, so a click caused by appending would be
  // counted.
  box.onClick([&] { ++clicks; });
  for (const std::string_view item : forms::cases::kComboItems) {
    box.appendItem(item);
  }
  EXPECT_EQ(box.utf8Text(), "1");
  EXPECT_EQ(windowText(box.hwnd()), L"1");
  EXPECT_EQ(clicks, 0);

  // The editable part of a combo box is a child window of class Edit. Typed characters go to it,
  // while the arrow key below goes to the box itself.
  HWND field = FindWindowExW(box.hwnd(), nullptr, L"Edit", nullptr);
  ASSERT_NE(field, nullptr);
  for (const forms::cases::ComboStep& step : forms::cases::kComboSteps) {
    switch (step.input) {
      case forms::cases::ComboInput::Down:
        SendMessageW(box.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
        break;
      case forms::cases::ComboInput::Type:
        // Selecting from 0 to -1 takes the whole text, so the first character typed replaces it
        // and the rest follow.
        SendMessageW(field, EM_SETSEL, 0, -1);
        for (const wchar_t typed : forms::toUtf16(step.text)) {
          SendMessageW(field, WM_CHAR, typed, 0);
        }
        break;
    }
    EXPECT_EQ(clicks, step.clicksSoFar) << step.what;
    EXPECT_EQ(box.utf8Text(), step.field) << step.what;
  }
}

TEST(OptionButton, OneSelectedInAFrameAndItAloneIsTheTabStop) {
  auto form = makeForm();
  auto& frame = forms::add<forms::Frame>(*form, "Frame2", TwipsRect{4560, 120, 975, 975}, "极性");
  auto& option2 =
      forms::add<forms::OptionButton>(frame, "Option2", TwipsRect{120, 600, 735, 255}, "共阳");
  auto& option1 =
      forms::add<forms::OptionButton>(frame, "Option1", TwipsRect{120, 240, 735, 255}, "共阴");
  // The style is read from the window at each call, because the tab stop is expected to move with
  // the selection.
  const auto tabStop = [](const forms::Control& control) {
    return (GetWindowLongW(control.hwnd(), GWL_STYLE) & WS_TABSTOP) != 0;
  };
  for (const forms::cases::OptionStep& step : forms::cases::kOptionSteps) {
    // A step that names neither button selects nothing and checks the state as it stands.
    if (step.select == forms::cases::Option::Option1) {
      option1.setChecked(true);
    } else if (step.select == forms::cases::Option::Option2) {
      option2.setChecked(true);
    }
    EXPECT_EQ(option2.isChecked(), step.option2Selected) << step.what;
    EXPECT_EQ(option1.isChecked(), step.option1Selected) << step.what;
    EXPECT_EQ(tabStop(option2), step.option2TabStop) << step.what;
    EXPECT_EQ(tabStop(option1), step.option1TabStop) << step.what;
  }
  EXPECT_EQ(windowText(option2.hwnd()), L"\u5171\u9633");
}

TEST(TextBox, WritesAndReadsUtf8) {
  auto form = makeForm();
  auto& box = forms::add<forms::TextBox>(*form, "Text2", TwipsRect{120, 2760, 6495, 270}, "");
  box.setUtf8Text("Brantovel欢迎您的使用！网站:");
  EXPECT_EQ(box.utf8Text(), "Brantovel欢迎您的使用！网站:");
  // Reading back through the box alone would miss two conversions that cancel each other out; this
  // looks at the UTF-16 text Windows holds.
  EXPECT_EQ(windowText(box.hwnd()),
            L"Brantovel\u6B22\u8FCE\u60A8\u7684\u4F7F\u7528\uFF01\u7F51\u7AD9:");
}

TEST(Timer, TicksReachTheirTimerThroughTheFormsLoop) {
  auto form = makeForm();
  // One timer sits in a frame and the other on the form, yet the messages for both go to the
  // form's window, which has to find the timer by its id.
  auto& frame = forms::add<forms::Frame>(*form, "Frame1", TwipsRect{2400, 120, 1935, 2535}, "");
  auto& first = forms::add<forms::Timer>(frame, "Timer1", 100);
  auto& second = forms::add<forms::Timer>(*form, "Timer2", 250);
  int firstTicks = 0;
  int secondTicks = 0;
  first.onTick([&] { ++firstTicks; });
  second.onTick([&] { ++secondTicks; });
  EXPECT_EQ(first.interval(), 100);
  EXPECT_NE(first.id(), second.id());

  // Sent by hand and in the reverse of the order of creation, with different counts, so ticks
  // given to the wrong timer show up. No message loop runs here, so real timer messages cannot add
  // to the counts.
  SendMessageW(form->hwnd(), WM_TIMER, second.id(), 0);
  SendMessageW(form->hwnd(), WM_TIMER, first.id(), 0);
  SendMessageW(form->hwnd(), WM_TIMER, first.id(), 0);
  EXPECT_EQ(firstTicks, 2);
  EXPECT_EQ(secondTicks, 1);
}

TEST(Timer, TicksFromTheLoopWhileEnabledAndWhenFired) {
  for (const forms::cases::TimerCase& c : forms::cases::kTimers) {
    auto form = makeForm();
    auto& timer = forms::add<forms::Timer>(*form, "Timer1", c.intervalMs);
    timer.setEnabled(c.enabled);
    int ticks = 0;
    timer.onTick([&] { ++ticks; });
    const ULONGLONG until = GetTickCount64() + forms::cases::kTimerWaitMs;
    MSG message{};
    while (GetTickCount64() < until) {
      // PeekMessageW returns at once when the queue is empty, so a timer that never ticks cannot
      // hold the loop past its deadline, as a blocking GetMessageW would.
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        DispatchMessageW(&message);
      }
      Sleep(5);
    }
    // A busy machine delivers timer messages late and merges them, so only a lower bound is
    // checked; a timer that must not tick is held to exactly 0.
    if (c.ticksFromTheLoop > 0) {
      EXPECT_GE(ticks, c.ticksFromTheLoop) << c.what;
    } else {
      EXPECT_EQ(ticks, 0) << c.what;
    }
    EXPECT_EQ(timer.isEnabled(), c.enabled) << c.what;
    EXPECT_EQ(timer.interval(), c.intervalMs) << c.what;
    // The count so far varies from run to run, so fire() is checked by the difference. No messages
    // are taken between the two counts, so the one tick more is its own, for a disabled timer too.
    const int counted = ticks;
    timer.fire();
    EXPECT_EQ(ticks, counted + 1) << c.what;
  }
}

TEST(Frame, PassesItsControlsNotificationsToTheForm) {
  auto form = makeForm();
  auto& frame = forms::add<forms::Frame>(*form, "Frame3", TwipsRect{4560, 1560, 2055, 1095}, "");
  auto& button = forms::add<forms::CommandButton>(frame, "Command1", TwipsRect{120, 240, 975, 255},
                                                  "常用输出");
  int clicks = 0;
  button.onClick([&] { ++clicks; });
  // BM_CLICK makes the button act as if pressed and released, and it then notifies its parent,
  // here the frame. If the frame kept that notification, the count would stay 0.
  SendMessageW(button.hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
