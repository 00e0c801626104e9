// Form1 as a screen reader meets it, through Qt's accessibility interfaces: the segments as check
// boxes with their state, their action and their state-change events, one focus event when the
// keyboard enters the polarity group, and the names and captions of the controls. Runs with Qt's
// accessibility switched on (see with_a11y_desktop.sh), since Qt sends its events only then.
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <memory>
#include <vector>

#include "form1.h"
#include "segment_colours.h"
#include "window_driver.h"

namespace segcode {
namespace {

// Segments by their names on the digit, in segment order.
const QStringList kSegmentNames{"a", "b", "c", "d", "e", "f", "g", "dp"};

struct RecordedEvent {
  QAccessible::Event type;
  QPointer<QObject> object;
  QAccessible::State changed;
};

std::vector<RecordedEvent>& recorded() {
  static std::vector<RecordedEvent> events;
  return events;
}

// Takes the place of the AT-SPI bridge: every event Qt would send to a screen reader lands here.
void record(QAccessibleEvent* event) {
  QAccessible::State changed;
  if (event->type() == QAccessible::StateChanged) {
    changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
  }
  recorded().push_back({event->type(), event->object(), changed});
}

QAccessibleInterface* accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void labelAnnouncesOnlyCheckedChanges();
  void segments_data();
  void segments();
  void stateChanges_data();
  void stateChanges();
  void focusEntersOptionGroupOnce_data();
  void focusEntersOptionGroupOnce();
  void names_data();
  void names();

private:
  [[nodiscard]] forms::Label* segmentNamed(const QString& name) const;
  [[nodiscard]] QString checkedSegments() const;
  // The segments a state-change event was sent for, in the order they came.
  [[nodiscard]] QString segmentsAnnounced() const;

  std::unique_ptr<Form1> window_;
  std::unique_ptr<WindowDriver> driver_;
};

void AccessibilityTest::initTestCase() {
  QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "accessibility never came on", 10000);
  QAccessible::installUpdateHandler(record);
}

void AccessibilityTest::cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

void AccessibilityTest::init() {
  window_ = std::make_unique<Form1>();
  driver_ = std::make_unique<WindowDriver>(*window_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  recorded().clear();
}

void AccessibilityTest::cleanup() {
  driver_.reset();
  window_.reset();
  recorded().clear();
}

forms::Label* AccessibilityTest::segmentNamed(const QString& name) const {
  const auto index = kSegmentNames.indexOf(name);
  return index < 0 ? nullptr : driver_->segment(static_cast<Segment>(index));
}

QString AccessibilityTest::checkedSegments() const {
  QStringList names;
  for (const QString& name : kSegmentNames) {
    if (accessible(segmentNamed(name))->state().checked) {
      names << name;
    }
  }
  return names.join(' ');
}

QString AccessibilityTest::segmentsAnnounced() const {
  QStringList names;
  for (const RecordedEvent& event : recorded()) {
    for (const QString& name : kSegmentNames) {
      if (event.type == QAccessible::StateChanged && event.object == segmentNamed(name)) {
        // Only the checked state ever changes for a segment.
        QAccessible::State checkedOnly;
        checkedOnly.checked = true;
        names << (event.changed == checkedOnly ? name : name + QStringLiteral("(not checked)"));
      }
    }
  }
  return names.join(' ');
}

// The label itself, apart from the window: of its fill changes only those that change the checked
// state are news, and a label nobody made checkable stays a plain frame.
void AccessibilityTest::labelAnnouncesOnlyCheckedChanges() {
  const forms::Colour red{0x0000FFU};
  const forms::Colour green{0x00FF00U};
  const forms::Colour blue{0xFF0000U};
  forms::Label plain;
  forms::Label toggle;
  toggle.setCheckedFill(red);
  QAccessibleInterface* plainFace = accessible(&plain);
  QAccessibleInterface* toggleFace = accessible(&toggle);
  QCOMPARE(plainFace->role(), QAccessible::Border);
  QVERIFY(!plainFace->state().checkable);
  QVERIFY(!plainFace->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::toggleAction()));
  QCOMPARE(toggleFace->role(), QAccessible::CheckBox);

  // Fill, and whether the toggle is checked after it.
  const std::vector<std::pair<forms::Colour, bool>> fills{
      {blue, false}, {red, true}, {red, true}, {green, false}, {blue, false}, {red, true}};
  QStringList changes;
  for (const auto& [fill, checked] : fills) {
    recorded().clear();
    plain.setFillColour(fill);
    toggle.setFillColour(fill);
    QCOMPARE(toggleFace->state().checked, checked);
    QVERIFY(!plainFace->state().checked);
    QStringList sent;
    for (const RecordedEvent& event : recorded()) {
      sent << (event.object == &toggle ? QStringLiteral("toggle") : QStringLiteral("plain"));
    }
    changes << sent.join('+');
  }
  QCOMPARE(changes.join(','), QStringLiteral(",toggle,,toggle,,toggle"));
}

// Each segment: what a screen reader reads of it, and its action against a click of the mouse.
void AccessibilityTest::segments_data() {
  QTest::addColumn<QString>("segment");
  QTest::addColumn<bool>("litAtStart");
  QTest::addColumn<QString>("toggledCode");
  QTest::newRow("a") << "a" << true << "0x3E";
  QTest::newRow("b") << "b" << true << "0x3D";
  QTest::newRow("c") << "c" << true << "0x3B";
  QTest::newRow("d") << "d" << true << "0x37";
  QTest::newRow("e") << "e" << true << "0x2F";
  QTest::newRow("f") << "f" << true << "0x1F";
  QTest::newRow("g") << "g" << false << "0x7F";
  QTest::newRow("dp") << "dp" << false << "0xBF";
}

void AccessibilityTest::segments() {
  QFETCH(QString, segment);
  QFETCH(bool, litAtStart);
  QFETCH(QString, toggledCode);
  forms::Label* label = segmentNamed(segment);
  QAccessibleInterface* iface = accessible(label);
  QVERIFY(iface != nullptr);
  QCOMPARE(iface->role(), QAccessible::CheckBox);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("segment ") + segment);
  QVERIFY(iface->state().checkable);
  QCOMPARE(iface->state().checked, litAtStart);
  QCOMPARE(label->fillColour() == kLitColour, litAtStart);

  QAccessibleActionInterface* actions = iface->actionInterface();
  QVERIFY(actions != nullptr);
  QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});

  driver_->tick();
  QSignalSpy clicks(label, &forms::Label::clicked);
  // The action goes the way of a click, so it toggles exactly as one does...
  actions->doAction(QAccessibleActionInterface::toggleAction());
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(iface->state().checked, !litAtStart);
  QCOMPARE(label->fillColour(), litAtStart ? kDarkColour : kLitColour);
  driver_->tick();
  QCOMPARE(driver_->output()->text(), toggledCode);
  QCOMPARE(segmentsAnnounced(), segment);

  // ... and a click undoes it.
  driver_->clickSegment(static_cast<Segment>(kSegmentNames.indexOf(segment)));
  QCOMPARE(iface->state().checked, litAtStart);
  driver_->tick();
  QCOMPARE(driver_->output()->text(), QStringLiteral("0x3F"));
  QCOMPARE(segmentsAnnounced(), segment + ' ' + segment);
}

// Each row starts from the start state and runs a few user steps: "click:x" clicks segment x,
// "toggle:x" runs its accessibility action, "char:X" and "order:X" choose from the lists,
// "type:X" types into the character field without choosing, "anode" and "cathode" click the
// options, "tick" steps the timer. A state-change event must come for each segment whose checked
// state changed, once per change, and for no other.
void AccessibilityTest::stateChanges_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("checked");
  QTest::addColumn<QString>("announced");

  QTest::newRow("click lights g") << "click:g"
                                  << "a b c d e f g"
                                  << "g";
  QTest::newRow("click darkens a") << "click:a"
                                   << "b c d e f"
                                   << "a";
  QTest::newRow("two clicks") << "click:dp tick click:dp"
                              << "a b c d e f"
                              << "dp dp";
  QTest::newRow("action lights dp") << "toggle:dp"
                                    << "a b c d e f dp"
                                    << "dp";
  QTest::newRow("action then click") << "toggle:c click:c"
                                     << "a b c d e f"
                                     << "c c";
  QTest::newRow("8 lights only g anew") << "char:8"
                                        << "a b c d e f g"
                                        << "g";
  QTest::newRow("8 darkens a lit dp") << "click:dp char:8"
                                      << "a b c d e f g"
                                      << "dp g dp";
  QTest::newRow("1 darkens four") << "char:1"
                                  << "b c"
                                  << "a d e f";
  QTest::newRow("0 again changes nothing") << "char:0"
                                           << "a b c d e f"
                                           << "";
  QTest::newRow("polarity lights nothing") << "anode tick cathode tick"
                                           << "a b c d e f"
                                           << "";
  QTest::newRow("order lights nothing") << "order:a-dp tick"
                                        << "a b c d e f"
                                        << "";
  QTest::newRow("typed character is no choice") << "type:8 tick"
                                                << "a b c d e f"
                                                << "";
}

void AccessibilityTest::stateChanges() {
  QFETCH(QString, steps);
  QFETCH(QString, checked);
  QFETCH(QString, announced);

  for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
    const QString argument = step.section(':', 1);
    if (step == "tick") {
      driver_->tick();
    } else if (step == "anode" || step == "cathode") {
      driver_->choosePolarity(step == "cathode");
    } else if (step.startsWith("click:")) {
      QVERIFY2(segmentNamed(argument) != nullptr, qPrintable(step));
      driver_->clickSegment(static_cast<Segment>(kSegmentNames.indexOf(argument)));
    } else if (step.startsWith("toggle:")) {
      QVERIFY2(segmentNamed(argument) != nullptr, qPrintable(step));
      accessible(segmentNamed(argument))
          ->actionInterface()
          ->doAction(QAccessibleActionInterface::toggleAction());
    } else if (step.startsWith("char:")) {
      driver_->chooseFromList(driver_->characterBox(), argument);
    } else if (step.startsWith("order:")) {
      driver_->chooseFromList(driver_->orderBox(), argument);
    } else if (step.startsWith("type:")) {
      driver_->typeInto(driver_->characterBox(), argument);
    } else {
      QFAIL(qPrintable("unknown step " + step));
    }
  }
  QCOMPARE(checkedSegments(), checked);
  QCOMPARE(segmentsAnnounced(), announced);
}

// Entering the polarity group with the keyboard: the control the focus comes from, the key, what
// the user did in the group before (nothing: the first entry after start; chose common anode;
// pressed common anode and let go outside it, which chooses nothing), and where the focus lands.
void AccessibilityTest::focusEntersOptionGroupOnce_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("from");
  QTest::addColumn<bool>("forward");
  QTest::addColumn<QString>("lands");

  const auto row = [](const char* tag, const char* before, const char* from, bool forward,
                      const char* lands) {
    QTest::newRow(tag) << QString::fromLatin1(before) << QString::fromLatin1(from) << forward
                       << QString::fromLatin1(lands);
  };
  row("first Tab after start", "", "Combo2", true, "Option1");
  row("first Backtab after start", "", "Command1", false, "Option1");
  row("Tab after choosing anode", "anode", "Combo2", true, "Option2");
  row("Backtab after choosing anode", "anode", "Command1", false, "Option2");
  row("Tab after a press on anode let go outside", "press", "Combo2", true, "Option1");
  row("Backtab after a press on anode let go outside", "press", "Command1", false, "Option1");
}

void AccessibilityTest::focusEntersOptionGroupOnce() {
  QFETCH(QString, before);
  QFETCH(QString, from);
  QFETCH(bool, forward);
  QFETCH(QString, lands);

  forms::OptionButton* anode = driver_->anode();
  if (before == "anode") {
    driver_->choosePolarity(false);
  } else if (before == "press") {
    QTest::mousePress(anode, Qt::LeftButton, {}, anode->rect().center());
    QTest::mouseRelease(anode, Qt::LeftButton, {}, anode->rect().bottomRight() + QPoint(20, 20));
    QVERIFY(driver_->cathode()->isChecked());
  }
  auto* start = window_->findChild<QWidget*>(from);
  QVERIFY(start != nullptr);
  start->setFocus(Qt::OtherFocusReason);
  QVERIFY(start->hasFocus() || start->isAncestorOf(QApplication::focusWidget()));
  recorded().clear();

  QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
  auto* expected = window_->findChild<QWidget*>(lands);
  QCOMPARE(QApplication::focusWidget(), expected);
  QStringList focused;
  for (const RecordedEvent& event : recorded()) {
    if (event.type == QAccessible::Focus) {
      focused << (event.object != nullptr ? event.object->objectName() : QStringLiteral("?"));
    }
  }
  QCOMPARE(focused.join(' '), lands);
}

// What a screen reader says for each control: its name, its description and the caption that
// labels it (Qt relates a control in a captioned frame to the frame). Combo boxes keep their
// value as their name, as screen readers on Linux expect, and are labelled by their frames.
void AccessibilityTest::names_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("labelledBy");

  QTest::newRow("Picture1") << "reference drawing"
                            << "A seven-segment digit, lettered: A top, B upper right, C lower "
                               "right, D bottom, E lower left, F upper left, G middle, DP the "
                               "decimal point at the lower right"
                            << "";
  QTest::newRow("Label1") << "segment a"
                          << ""
                          << "点击区";
  QTest::newRow("Label8") << "segment dp"
                          << ""
                          << "点击区";
  QTest::newRow("Text1") << "输出"
                         << ""
                         << "输出";
  QTest::newRow("Combo1") << "0"
                          << ""
                          << "常用字符";
  QTest::newRow("Combo2") << "dp-a"
                          << ""
                          << "排列顺序";
  QTest::newRow("Option1") << "共阴"
                           << ""
                           << "极性";
  QTest::newRow("Option2") << "共阳"
                           << ""
                           << "极性";
  QTest::newRow("Command1") << "常用输出"
                            << ""
                            << "";
  QTest::newRow("Text2") << "message line"
                         << ""
                         << "";
}

void AccessibilityTest::names() {
  QFETCH(QString, name);
  QFETCH(QString, description);
  QFETCH(QString, labelledBy);
  auto* control = window_->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(control != nullptr);
  QAccessibleInterface* iface = accessible(control);
  QVERIFY(iface != nullptr);
  QCOMPARE(iface->text(QAccessible::Name), name);
  QCOMPARE(iface->text(QAccessible::Description), description);
  QStringList labels;
  for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
    labels << label->text(QAccessible::Name);
  }
  QCOMPARE(labels.join(','), labelledBy);
}

}  // namespace segcode

QTEST_MAIN(segcode::AccessibilityTest)
#include "accessibility_test.moc"
