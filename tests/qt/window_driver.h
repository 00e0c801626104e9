// Test helper: finds Form1's controls by name and drives them the way a user does, with real
// mouse and key events; the refresh timer is stepped by hand.
#pragma once

#include <QString>

#include "calculator/segment_code.h"
#include "components.h"
#include "form1.h"

namespace segcode {

class WindowDriver {
public:
  explicit WindowDriver(Form1& window);

  [[nodiscard]] forms::Label* segment(Segment segment) const;
  [[nodiscard]] forms::ComboBox* characterBox() const { return combo1_; }
  [[nodiscard]] forms::ComboBox* orderBox() const { return combo2_; }
  [[nodiscard]] forms::OptionButton* cathode() const { return option1_; }
  [[nodiscard]] forms::OptionButton* anode() const { return option2_; }
  [[nodiscard]] forms::TextBox* output() const { return text1_; }
  [[nodiscard]] forms::TextBox* message() const { return text2_; }
  [[nodiscard]] forms::CommandButton* commonOutput() const { return command1_; }
  [[nodiscard]] forms::Timer* timer() const { return timer1_; }

  void clickSegment(Segment segment) const;
  /// Opens the drop-down and clicks the item with this text.
  void chooseFromList(forms::ComboBox* box, const QString& item) const;
  /// Gives the box the focus and replaces its text by typing, as a user would.
  void typeInto(QWidget* field, const QString& text) const;
  void choosePolarity(bool commonCathode) const;
  void tick() const { timer1_->fire(); }

  /// The segments as the window shows them: 1 where the fill is the lit colour.
  [[nodiscard]] SegmentFlags litSegments() const;

private:
  template <typename T>
  T* find(const char* name) const;

  Form1& window_;
  forms::ComboBox* combo1_;
  forms::ComboBox* combo2_;
  forms::OptionButton* option1_;
  forms::OptionButton* option2_;
  forms::TextBox* text1_;
  forms::TextBox* text2_;
  forms::CommandButton* command1_;
  forms::Timer* timer1_;
};

}  // namespace segcode
