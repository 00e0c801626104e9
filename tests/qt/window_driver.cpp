// Drives Form1 through real input events.
#include "window_driver.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "segment_colours.h"

namespace segcode {

// Finds Form1's fixed controls once, by object name, and keeps plain pointers to them, so a
// missing control fails at construction and the driver must not outlive the window. The window
// reference is declared first in the class because the lookups in the other initialisers already
// use it. Segment labels are looked up at each use instead. Actions send mouse and key events to
// these widgets, and the lit segments are read back from the labels' fill colours.
WindowDriver::WindowDriver(Form1& window)
    : window_(window),
      combo1_(find<forms::ComboBox>("Combo1")),
      combo2_(find<forms::ComboBox>("Combo2")),
      option1_(find<forms::OptionButton>("Option1")),
      option2_(find<forms::OptionButton>("Option2")),
      text1_(find<forms::TextBox>("Text1")),
      text2_(find<forms::TextBox>("Text2")),
      command1_(find<forms::CommandButton>("Command1")),
      timer1_(find<forms::Timer>("Timer1")) {
  // Ticks come only from tick(), so each test decides exactly when the refresh runs.
  timer1_->setEnabled(false);
}

template <typename T>
T* WindowDriver::find(const char* name) const {
  T* child = window_.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    throw std::runtime_error(std::string("no control named ") + name);
  }
  return child;
}

forms::Label* WindowDriver::segment(Segment segment) const {
  const auto index = static_cast<int>(segment);
  // Enumerators count from 0 and the object names from 1, so the segment with value 0 is "Label1"
  // and value 6 is "Label7".
  return find<forms::Label>(QStringLiteral("Label%1").arg(index + 1).toLatin1().constData());
}

void WindowDriver::clickSegment(Segment segment) const {
  forms::Label* label = this->segment(segment);
  QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
}

void WindowDriver::chooseFromList(forms::ComboBox* box, const QString& item) const {
  const int index = box->findText(item, Qt::MatchExactly);
  if (index < 0) {
    throw std::runtime_error("no item " + item.toStdString());
  }
  box->showPopup();
  QAbstractItemView* view = box->view();
  if (!QTest::qWaitForWindowExposed(view->window())) {
    throw std::runtime_error("drop-down did not open");
  }
  const QModelIndex modelIndex = view->model()->index(index, box->modelColumn());
  // Scrolling comes before the rectangle is taken: visualRect depends on the scroll position, and
  // a click must land inside the visible viewport.
  view->scrollTo(modelIndex);
  const QRect itemRect = view->visualRect(modelIndex);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemRect.center());
}

void WindowDriver::typeInto(QWidget* field, const QString& text) const {
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  // Delete empties the field by itself, so an empty text leaves it blank rather than unchanged.
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

void WindowDriver::choosePolarity(bool commonCathode) const {
  forms::OptionButton* option = commonCathode ? option1_ : option2_;
  QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
}

SegmentFlags WindowDriver::litSegments() const {
  SegmentFlags flags{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    flags[i] = segment(static_cast<Segment>(i))->fillColour() == kLitColour ? 1 : 0;
  }
  return flags;
}

}  // namespace segcode
