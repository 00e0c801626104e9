// Form1, the program's only window: the clickable digit, the selectors, the output box and the
// 100 ms refresh that keeps the output in step with the digit. Written once against the forms
// layer; the toolkit under it (Qt or Win32) is chosen when the program is built.
#pragma once

#include <array>

#include "calculator/segment_code.h"
#include "components.h"

namespace segcode {

class Form1 : public forms::Form {
public:
  Form1();

private:
  void createControls();

  // The handlers, one per event; nothing else touches the controls.
  void Form_Load();
  void Label_Click(forms::Label& label);
  void Combo1_Click();
  void Command1_Click();
  void Timer1_Timer();

  void showPattern(const SegmentFlags& pattern);

  // The controls the handlers touch; the others are owned by the form and need no name here.
  std::array<forms::Label*, kSegmentCount> segments_{};
  forms::ComboBox* combo1_ = nullptr;
  forms::ComboBox* combo2_ = nullptr;
  forms::OptionButton* option1_ = nullptr;
  forms::TextBox* text1_ = nullptr;
  forms::TextBox* text2_ = nullptr;

  CodeCalculator calculator_;
};

}  // namespace segcode
