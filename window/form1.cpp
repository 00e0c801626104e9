// Layout and handlers of the main window. The display is the model: a segment is lit only in the
// fill colour of its control, so clicks and character choices change colours, and the refresh
// reads them back on the next tick.
#include "form1.h"

#include <string>

#include "calculator/character_tables.h"
#include "form1_layout.h"
#include "segment_colours.h"
#include "text/plain_text.h"

namespace segcode {
namespace {

constexpr std::string_view kSelectedOption = "Option1";

// Where each segment sits on the digit, by segment index, as the reference drawing letters them.
constexpr std::array<std::string_view, kSegmentCount> kSegmentPlaces{
    "top",        "upper right", "lower right", "bottom",
    "lower left", "upper left",  "middle",      "the decimal point at the lower right"};

// For assistive technology, which cannot see the drawing or the line's place under the window.
constexpr std::string_view kPictureName = "reference drawing";
constexpr std::string_view kMessageLineName = "message line";

std::string segmentName(std::size_t index) {
  return std::string(SegmentName(static_cast<Segment>(index)));
}

// What the drawing shows: "A seven-segment digit, lettered: A top, B upper right, ...".
std::string pictureDescription() {
  std::string description = "A seven-segment digit, lettered: ";
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    description +=
        (i == 0 ? "" : ", ") + UpperAscii(segmentName(i)) + ' ' + std::string(kSegmentPlaces[i]);
  }
  return description;
}

}  // namespace

Form1::Form1() : forms::Form(form1::kForm) {
  createControls();
  Form_Load();
}

void Form1::createControls() {
  // The frames made so far, by their place in the table; the rest stay empty.
  std::array<forms::Frame*, form1::kControls.size()> frames{};
  const auto containerOf = [&](std::string_view name) -> forms::Container& {
    if (name == form1::kName) {
      return *this;
    }
    return *frames[form1::indexOf(name)];
  };
  for (std::size_t i = 0; i < form1::kControls.size(); ++i) {
    const form1::Control& control = form1::kControls[i];
    forms::Container& container = containerOf(control.container);
    switch (control.kind) {
      case form1::Kind::PictureBox: {
        auto& picture =
            forms::add<forms::PictureBox>(container, control.name, control.rect, control.text);
        picture.setAccessibleName(kPictureName);
        picture.setAccessibleDescription(pictureDescription());
        break;
      }
      case form1::Kind::Frame:
        frames[i] = &forms::add<forms::Frame>(container, control.name, control.rect, control.text);
        break;
      case form1::Kind::TextBox: {
        auto& box = forms::add<forms::TextBox>(container, control.name, control.rect, control.text);
        if (control.name == "Text1") {
          text1_ = &box;
        } else {
          box.setAccessibleName(kMessageLineName);
          text2_ = &box;
        }
        break;
      }
      case form1::Kind::ComboBox:
        (control.name == "Combo1" ? combo1_ : combo2_) =
            &forms::add<forms::ComboBox>(container, control.name, control.rect, control.text);
        break;
      case form1::Kind::OptionButton: {
        auto& option =
            forms::add<forms::OptionButton>(container, control.name, control.rect, control.text);
        if (control.name == kSelectedOption) {
          option.setChecked(true);
          option1_ = &option;
        }
        break;
      }
      case form1::Kind::Label: {
        auto& label = forms::add<forms::Label>(container, control.name, control.rect, control.text);
        const Segment segment = form1::segmentShownAt(i);
        label.setFillColour(kDarkColour);
        // To screen readers a segment is a check box, checked while lit, which a click toggles.
        label.setCheckedFill(kLitColour);
        label.setAccessibleName("segment " + std::string(SegmentName(segment)));
        label.onClick([this, &label] { Label_Click(label); });
        segments_[static_cast<std::size_t>(segment)] = &label;
        break;
      }
      case form1::Kind::CommandButton:
        forms::add<forms::CommandButton>(container, control.name, control.rect, control.text)
            .onClick([this] { Command1_Click(); });
        break;
    }
  }
  combo1_->onClick([this] { Combo1_Click(); });
  forms::add<forms::Timer>(containerOf(form1::kTimerContainer), form1::kTimerName,
                           form1::kRefreshIntervalMs)
      .onTick([this] { Timer1_Timer(); });
}

void Form1::Form_Load() {
  for (const std::string_view character : CharacterList()) {
    combo1_->appendItem(character);
  }
  for (const std::string_view order : kOrderTexts) {
    combo2_->appendItem(order);
  }
  if (const auto pattern = PatternForCharacter(form1::kInitialCharacter);
      pattern && combo1_->utf8Text() == form1::kInitialCharacter) {
    showPattern(*pattern);
  }
  text2_->setUtf8Text(form1::kWelcome);
}

void Form1::Label_Click(forms::Label& label) {
  label.setFillColour(label.fillColour() == kLitColour ? kDarkColour : kLitColour);
}

void Form1::Combo1_Click() {
  if (const auto pattern = PatternForCharacter(combo1_->utf8Text())) {
    showPattern(*pattern);
  }
}

void Form1::Command1_Click() {
  const Polarity polarity = option1_->isChecked() ? Polarity::CommonCathode : Polarity::CommonAnode;
  text2_->setUtf8Text(CommonOutputText(polarity));
}

void Form1::Timer1_Timer() {
  SegmentFlags flags{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    flags[i] = segments_[i]->fillColour() == kLitColour ? 1 : 0;
  }
  if (const auto text = calculator_.Refresh(flags, combo2_->utf8Text(), option1_->isChecked())) {
    text1_->setUtf8Text(*text);
  }
}

void Form1::showPattern(const SegmentFlags& pattern) {
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    segments_[i]->setFillColour(pattern[i] != 0 ? kLitColour : kDarkColour);
  }
}

}  // namespace segcode
