// The Win32 backend of forms on its own, under Wine: text at the UTF-16 boundary, colours, the
// twips geometry at the form's density, and each control's events as Windows delivers them to
// it. The window as a whole, driven by real input, is the end-to-end test's.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "colour_resolution.h"
#include "components.h"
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
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring windowText(HWND hwnd) {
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
  for (const TextCase& c : cases) {
    EXPECT_EQ(forms::toUtf16(c.utf8), c.utf16) << c.what;
    EXPECT_EQ(forms::toUtf8(c.utf16), c.utf8) << c.what;
  }
}

TEST(Text, WhatIsNotTextBecomesTheReplacementCharacter) {
  EXPECT_EQ(forms::toUtf16("a\xFF"
                           "b"),
            L"a\uFFFDb");
  EXPECT_EQ(forms::toUtf16("\xE5\x85"), L"\uFFFD");
  EXPECT_EQ(forms::toUtf8(std::wstring(1, L'\xD800')), "\xEF\xBF\xBD");
}

TEST(Colours, PlainValuesAreTheirBytesAndReferencesTheSystemsColourNow) {
  EXPECT_EQ(forms::resolve(Colour{0x0000FFU}), RGB(0xFF, 0x00, 0x00));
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
  ASSERT_NE(SetSysColors(1, &element, &scheme), FALSE);
  EXPECT_EQ(forms::resolve(forms::system_colour::kButtonFace), scheme);
  SetSysColors(1, &element, &before);
}

TEST(Geometry, ControlsSitAtTheirTwipsAtTheFormsDensity) {
  auto form = makeForm();
  ASSERT_EQ(form->dpi(), 96);
  auto& frame = forms::add<forms::Frame>(*form, "Frame1", TwipsRect{2400, 120, 1935, 2535}, "框");
  auto& label = forms::add<forms::Label>(frame, "Label8", TwipsRect{1560, 2160, 135, 135}, "");
  auto& box = forms::add<forms::TextBox>(*form, "Text2", TwipsRect{120, 2760, 6495, 270}, "");

  struct Place {
    HWND hwnd;
    RECT at96;
    RECT at144;
  };
  // Halves round up: 1935 twips are 129 pixels at 96 DPI and 193.5, so 194, at 144.
  const std::array<Place, 3> places{{
      {frame.hwnd(), {160, 8, 289, 177}, {240, 12, 434, 266}},
      {label.hwnd(), {104, 144, 113, 153}, {156, 216, 170, 230}},
      {box.hwnd(), {8, 184, 441, 202}, {12, 276, 662, 303}},
  }};
  const auto expectPlaces = [&](bool at144) {
    for (const Place& place : places) {
      const RECT want = at144 ? place.at144 : place.at96;
      const RECT got = placeOf(place.hwnd);
      EXPECT_EQ(got.left, want.left);
      EXPECT_EQ(got.top, want.top);
      EXPECT_EQ(got.right, want.right);
      EXPECT_EQ(got.bottom, want.bottom);
    }
  };
  expectPlaces(false);
  RECT client{};
  GetClientRect(form->hwnd(), &client);
  EXPECT_EQ(client.right, 452);
  EXPECT_EQ(client.bottom, 203);

  // Moved to a screen of 144 DPI, every control grows by half. (The frame around the client
  // area stays as the system draws it at its own density, so the client area is the
  // end-to-end test's, on a screen really of 144 DPI.)
  RECT suggested{0, 0, 700, 340};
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
  const auto mouse = [&](UINT message, int x, int y) {
    SendMessageW(label.hwnd(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                 MAKELPARAM(x, y));
  };

  mouse(WM_LBUTTONDOWN, 3, 3);
  mouse(WM_LBUTTONUP, 3, 3);
  EXPECT_EQ(clicks, 1);
  // Pressed on it and released off it: no click, as with a button.
  mouse(WM_LBUTTONDOWN, 3, 3);
  mouse(WM_LBUTTONUP, 200, 3);
  EXPECT_EQ(clicks, 1);
  // Released on it without a press there first.
  mouse(WM_LBUTTONUP, 3, 3);
  EXPECT_EQ(clicks, 1);
}

TEST(Label, ItsFillIsItsStateAndReadableFromOutside) {
  auto form = makeForm();
  auto& label = forms::add<forms::Label>(*form, "Label1", TwipsRect{600, 360, 735, 135}, "");
  const Colour lit{0x0000FFU};
  label.setFillColour(forms::system_colour::kButtonFace);
  EXPECT_FALSE(label.isCheckable());
  label.setCheckedFill(lit);
  EXPECT_FALSE(label.isChecked());
  label.setFillColour(lit);
  EXPECT_TRUE(label.isChecked());
  EXPECT_EQ(static_cast<std::uint32_t>(GetWindowLongW(label.hwnd(), forms::Label::kFillOffset)),
            lit.value());
  label.setFillColour(Colour{0x00FF00U});
  EXPECT_FALSE(label.isChecked());
}

TEST(ComboBox, AppendingKeepsTheFieldAndOnlyAChoiceFromTheListClicks) {
  auto form = makeForm();
  auto& box = forms::add<forms::ComboBox>(*form, "Combo1", TwipsRect{120, 240, 735, 300}, "1");
  int clicks = 0;
  box.onClick([&] { ++clicks; });
  for (const char* item : {"0", "1", "2", "共"}) {
    box.appendItem(item);
  }
  EXPECT_EQ(box.utf8Text(), "1");
  EXPECT_EQ(windowText(box.hwnd()), L"1");
  EXPECT_EQ(clicks, 0);

  // Down in the field chooses the next item of the list, from the one equal to the text.
  SendMessageW(box.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(box.utf8Text(), "2");
  SendMessageW(box.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(box.utf8Text(), "共");

  // Typing changes the text the program reads, and chooses nothing.
  HWND field = FindWindowExW(box.hwnd(), nullptr, L"Edit", nullptr);
  ASSERT_NE(field, nullptr);
  SendMessageW(field, EM_SETSEL, 0, -1);
  SendMessageW(field, WM_CHAR, L'5', 0);
  EXPECT_EQ(box.utf8Text(), "5");
  EXPECT_EQ(clicks, 2);
}

TEST(OptionButton, OneSelectedInAFrameAndItAloneIsTheTabStop) {
  auto form = makeForm();
  auto& frame = forms::add<forms::Frame>(*form, "Frame2", TwipsRect{4560, 120, 975, 975}, "极性");
  auto& anode =
      forms::add<forms::OptionButton>(frame, "Option2", TwipsRect{120, 600, 735, 255}, "共阳");
  auto& cathode =
      forms::add<forms::OptionButton>(frame, "Option1", TwipsRect{120, 240, 735, 255}, "共阴");
  const auto tabStop = [](const forms::Control& control) {
    return (GetWindowLongW(control.hwnd(), GWL_STYLE) & WS_TABSTOP) != 0;
  };
  // While none is selected, the group can still be reached.
  EXPECT_TRUE(tabStop(anode));
  EXPECT_TRUE(tabStop(cathode));

  cathode.setChecked(true);
  EXPECT_TRUE(cathode.isChecked());
  EXPECT_FALSE(tabStop(anode));
  EXPECT_TRUE(tabStop(cathode));

  anode.setChecked(true);
  EXPECT_TRUE(anode.isChecked());
  EXPECT_FALSE(cathode.isChecked());
  EXPECT_TRUE(tabStop(anode));
  EXPECT_FALSE(tabStop(cathode));
  EXPECT_EQ(windowText(anode.hwnd()), L"\u5171\u9633");
}

TEST(TextBox, WritesAndReadsUtf8) {
  auto form = makeForm();
  auto& box = forms::add<forms::TextBox>(*form, "Text2", TwipsRect{120, 2760, 6495, 270}, "");
  box.setUtf8Text("Brantovel欢迎您的使用！网站:");
  EXPECT_EQ(box.utf8Text(), "Brantovel欢迎您的使用！网站:");
  EXPECT_EQ(windowText(box.hwnd()),
            L"Brantovel\u6B22\u8FCE\u60A8\u7684\u4F7F\u7528\uFF01\u7F51\u7AD9:");
}

TEST(Timer, TicksReachTheirTimerThroughTheFormsLoop) {
  auto form = makeForm();
  auto& frame = forms::add<forms::Frame>(*form, "Frame1", TwipsRect{2400, 120, 1935, 2535}, "");
  auto& first = forms::add<forms::Timer>(frame, "Timer1", 100);
  auto& second = forms::add<forms::Timer>(*form, "Timer2", 250);
  int firstTicks = 0;
  int secondTicks = 0;
  first.onTick([&] { ++firstTicks; });
  second.onTick([&] { ++secondTicks; });
  EXPECT_EQ(first.interval(), 100);
  EXPECT_NE(first.id(), second.id());

  SendMessageW(form->hwnd(), WM_TIMER, second.id(), 0);
  SendMessageW(form->hwnd(), WM_TIMER, first.id(), 0);
  SendMessageW(form->hwnd(), WM_TIMER, first.id(), 0);
  EXPECT_EQ(firstTicks, 2);
  EXPECT_EQ(secondTicks, 1);
}

TEST(Frame, PassesItsControlsNotificationsToTheForm) {
  auto form = makeForm();
  auto& frame = forms::add<forms::Frame>(*form, "Frame3", TwipsRect{4560, 1560, 2055, 1095}, "");
  auto& button = forms::add<forms::CommandButton>(frame, "Command1", TwipsRect{120, 240, 975, 255},
                                                  "常用输出");
  int clicks = 0;
  button.onClick([&] { ++clicks; });
  SendMessageW(button.hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
