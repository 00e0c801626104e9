// The platform layer: colour encoding and system references, the label's fill and click, when a
// combo box reports a click, the timer, and the no-display message.
#include <QAbstractItemView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "colour.h"
#include "combobox.h"
#include "display.h"
#include "label.h"
#include "timer.h"
#include "twips.h"

namespace forms {

// Drives the widgets and helpers inside a running Qt application, mostly by sending synthetic
// input and counting the resulting signals with a QSignalSpy. Qt Test calls the private slots one
// after another, and a slot whose name ends in _data supplies the rows for the slot it is named
// after. The class has no fields: each test builds its own objects, so widget state does not pass
// between tests. What the process does share is its environment, which the display test rewrites
// for each row. A failed QVERIFY or QCOMPARE returns from its slot at once, so later steps can
// rely on earlier checks.
class FormsTest : public QObject {
  Q_OBJECT

private slots:
  void colourBytes_data();
  void colourBytes();
  void systemColourFollowsThePalette();
  void twips();
  void labelPaintsItsFillAndReportsClicks();
  void comboClickOnlyForAChoiceFromTheList();
  void comboAppendKeepsTheText();
  void comboUtf8TextFollowsEveryChange();
  void timerTicksAndSteps();
  void missingDisplay_data();
  void missingDisplay();
};

void FormsTest::colourBytes_data() {
  QTest::addColumn<uint>("value");
  QTest::addColumn<QColor>("colour");
  QTest::newRow("red") << 0x0000FFU << QColor(255, 0, 0);
  QTest::newRow("green") << 0x00FF00U << QColor(0, 255, 0);
  QTest::newRow("blue") << 0xFF0000U << QColor(0, 0, 255);
  // Red sits in the lowest byte, the reverse of the usual RRGGBB order: 0x00336699 gives red 0x99,
  // green 0x66 and blue 0x33.
  QTest::newRow("mixed") << 0x00336699U << QColor(0x99, 0x66, 0x33);
}

void FormsTest::colourBytes() {
  QFETCH(uint, value);
  QFETCH(QColor, colour);
  const Colour c{value};
  QVERIFY(!c.isSystemColour());
  QCOMPARE(c.resolve(QPalette()), colour);
}

void FormsTest::systemColourFollowsThePalette() {
  QCOMPARE(system_colour::kButtonFace.value(), 0x8000000FU);
  QVERIFY(system_colour::kButtonFace.isSystemColour());
  QPalette palette;
  palette.setColor(QPalette::Button, QColor(1, 2, 3));
  QCOMPARE(system_colour::kButtonFace.resolve(palette), QColor(1, 2, 3));
  // Changing the same palette role and resolving again shows that the colour is looked up on each
  // call, not remembered from the first.
  palette.setColor(QPalette::Button, QColor(200, 100, 50));
  QCOMPARE(system_colour::kButtonFace.resolve(palette), QColor(200, 100, 50));
  // Window gets a colour unlike Button's, so the next check can tell which role an unknown index
  // falls back to.
  palette.setColor(QPalette::Window, QColor(9, 9, 9));
  QCOMPARE(Colour(0x80000063U).resolve(palette), QColor(9, 9, 9));  // no such system colour
}

// There are 1440 twips and 96 pixels to the inch, so 15 twips make a pixel: 6780 / 15 = 452 and
// 3045 / 15 = 203. The inputs are all multiples of 15, so rounding is not exercised here.
void FormsTest::twips() {
  QCOMPARE(twipsToPixels(1440), 96);
  QCOMPARE(twipsToPixels(15), 1);
  QCOMPARE(twipsToPixels(0), 0);
  QCOMPARE(twipsRect(120, 240, 735, 300), QRect(8, 16, 49, 20));
  QCOMPARE(twipsSize(6780, 3045), QSize(452, 203));
}

void FormsTest::labelPaintsItsFillAndReportsClicks() {
  Label label;
  label.resize(20, 20);
  QCOMPARE(label.fillColour(), system_colour::kButtonFace);
  QPalette palette = label.palette();
  palette.setColor(QPalette::Button, QColor(10, 20, 30));
  label.setPalette(palette);
  // grab() renders the widget into a pixmap, so pixels can be checked before the label is shown.
  // The centre shows the fill, the corner the border.
  QCOMPARE(label.grab().toImage().pixelColor(10, 10), QColor(10, 20, 30));
  QCOMPARE(label.grab().toImage().pixelColor(0, 0), label.palette().color(QPalette::WindowText));

  // A fixed colour takes over from the palette: Button is still (10, 20, 30), yet the centre must
  // turn red.
  label.setFillColour(Colour(0x0000FFU));
  QCOMPARE(label.grab().toImage().pixelColor(10, 10), QColor(255, 0, 0));

  label.show();
  QVERIFY(QTest::qWaitForWindowExposed(&label));
  QSignalSpy clicks(&label, &Label::clicked);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(5, 5));
  QCOMPARE(clicks.count(), 1);
  // A quick second click arrives as a double-click event; it is a click all the same.
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5),
                          label.mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
  QApplication::sendEvent(&label, &doubleClick);
  // The double-click event takes the place of a second press, and this release completes it. The
  // count goes from 1 to 2 with the click above and to 3 here.
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(clicks.count(), 3);
  // Pressed inside, released outside: no click.
  QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
  // The label is 20 by 20, so (50, 50) lies outside it.
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(50, 50));
  QCOMPARE(clicks.count(), 3);
}

void FormsTest::comboClickOnlyForAChoiceFromTheList() {
  // Focus only moves, and edits only finish, inside an active window.
  QWidget window;
  // The window owns both children and deletes them when it goes out of scope, hence plain
  // references to heap objects.
  auto& box = *new ComboBox(&window);
  for (const char* item : {"0", "1", "2", "3"}) {
    box.appendItem(QString::fromLatin1(item));
  }
  auto& other = *new QLineEdit(&window);
  other.move(0, 40);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QSignalSpy clicks(&box, &ComboBox::clicked);

  // Typing, Return and leaving the field are not choices.
  box.setFocus();
  // Ctrl+A selects the whole text, so the next key replaces it. Return must leave the text
  // unselected, or "9" would replace "2" instead of making "29".
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, QStringLiteral("2"));
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, QStringLiteral("9"));
  QTest::keyClick(&box, Qt::Key_Enter);
  QCOMPARE(box.currentText(), QStringLiteral("29"));
  // Leaving the field after typing an item's text, here "3", is not a choice either.
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, QStringLiteral("3"));
  other.setFocus();
  QCOMPARE(clicks.count(), 0);
  QCOMPARE(box.currentText(), QStringLiteral("3"));
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, QStringLiteral("29"));
  // An editable QComboBox by default adds entered text to its list. "29" was entered above, so a
  // count of four shows that this box does not.
  QCOMPARE(box.count(), 4);

  // The wheel over the closed box neither chooses nor changes the text.
  QWheelEvent wheel(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // An angle of -120 is one notch down, which a plain QComboBox takes as a step to the next item.
  QApplication::sendEvent(&box, &wheel);
  QCOMPARE(box.currentText(), QStringLiteral("29"));
  QCOMPARE(clicks.count(), 0);

  // An arrow key chooses the next item.
  box.setFocus();
  // Setting the index from code must not count as a click: the total after the arrow key is
  // exactly 1.
  box.setCurrentIndex(0);
  QTest::keyClick(&box, Qt::Key_Down);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(box.currentText(), QStringLiteral("1"));

  // So does the mouse in the drop-down, even when it picks the item already shown.
  for (const int index : {3, 3}) {
    // The first pass moves from "1" to "3", the second picks "3" again. Both must report, taking
    // the count from 1 to 3.
    box.showPopup();
    QAbstractItemView* view = box.view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // The click goes to the viewport because visualRect() answers in viewport coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(index, 0)).center());
    QCOMPARE(box.currentText(), QStringLiteral("3"));
  }
  QCOMPARE(clicks.count(), 3);
  QCOMPARE(box.count(), 4);
  QCOMPARE(box.utf8Text(), "3");
}

void FormsTest::comboAppendKeepsTheText() {
  ComboBox box;
  box.setEditText(QStringLiteral("dp-a"));
  QSignalSpy clicks(&box, &ComboBox::clicked);
  // The first item is the critical one: a plain QComboBox that was empty selects it and overwrites
  // the edit text. The second append shows that duplicates are kept.
  box.appendItem(QStringLiteral("a-dp"));
  box.appendItem(QStringLiteral("a-dp"));
  QCOMPARE(box.currentText(), QStringLiteral("dp-a"));
  QCOMPARE(box.count(), 2);
  QCOMPARE(clicks.count(), 0);
  QCOMPARE(box.utf8Text(), "dp-a");
}

void FormsTest::comboUtf8TextFollowsEveryChange() {
  ComboBox box;
  QCOMPARE(box.utf8Text(), "");
  box.setEditText(QStringLiteral("共阴"));
  // Two characters of three UTF-8 bytes each.
  QCOMPARE(box.utf8Text(), "\xE5\x85\xB1\xE9\x98\xB4");
  box.appendItem(QStringLiteral("a-dp"));
  QCOMPARE(box.utf8Text(), "\xE5\x85\xB1\xE9\x98\xB4");
  box.setCurrentIndex(0);
  QCOMPARE(box.utf8Text(), "a-dp");
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  // Backspace turns "a-dp" into "a-d", and the typed "x" makes it "a-dx".
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClicks(&box, QStringLiteral("x"));
  QCOMPARE(box.utf8Text(), "a-dx");
  // Clearing through the inner line edit bypasses the combo box's own setters, and the UTF-8 copy
  // must still follow.
  box.lineEdit()->clear();
  QCOMPARE(box.utf8Text(), "");
}

void FormsTest::timerTicksAndSteps() {
  QObject owner;
  Timer timer(10, true, &owner);
  QVERIFY(timer.isEnabled());
  QSignalSpy ticks(&timer, &Timer::tick);
  // Runs the event loop until two ticks have arrived, for at most two seconds. Two ticks prove
  // that the timer repeats.
  QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 2000);
  timer.setEnabled(false);
  const auto counted = ticks.count();
  QTest::qWait(50);
  QCOMPARE(ticks.count(), counted);
  // Firing by hand gives one tick even while the timer is disabled.
  timer.fire();
  QCOMPARE(ticks.count(), counted + 1);
}

void FormsTest::missingDisplay_data() {
  QTest::addColumn<QByteArray>("platform");
  QTest::addColumn<QByteArray>("display");
  QTest::addColumn<QByteArray>("wayland");
  QTest::addColumn<QByteArray>("argument");
  QTest::addColumn<bool>("missing");
  QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                               << true;
  QTest::newRow("X display") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray()
                             << false;
  QTest::newRow("Wayland") << QByteArray() << QByteArray() << QByteArray("wayland-0")
                           << QByteArray() << false;
  // A Wayland display does not help when the xcb platform is asked for by name.
  QTest::newRow("xcb without X") << QByteArray("xcb") << QByteArray() << QByteArray("wayland-0")
                                 << QByteArray() << true;
  QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray() << QByteArray()
                             << QByteArray() << false;
  QTest::newRow("-platform offscreen")
      << QByteArray() << QByteArray() << QByteArray() << QByteArray("offscreen") << false;
  QTest::newRow("empty DISPLAY") << QByteArray() << QByteArray("") << QByteArray() << QByteArray()
                                 << true;
}

void FormsTest::missingDisplay() {
  QFETCH(QByteArray, platform);
  QFETCH(QByteArray, display);
  QFETCH(QByteArray, wayland);
  QFETCH(QByteArray, argument);
  QFETCH(bool, missing);
  const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
  // A null value removes the variable, while an empty one that is not null sets it to nothing. All
  // three variables are handled before the call, so a row sees nothing left over from the previous
  // one.
  const auto set = [](const char* name, const QByteArray& value) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  };
  set("QT_QPA_PLATFORM", platform);
  set("DISPLAY", display);
  set("WAYLAND_DISPLAY", wayland);
  QByteArray program("segcode");
  QByteArray flag("-platform");
  // argv needs writable char pointers, so the byte arrays above own the text and must outlive the
  // call. It holds one entry, or three with the -platform pair.
  std::vector<char*> argv{program.data()};
  if (!argument.isNull()) {
    argv.push_back(flag.data());
    argv.push_back(argument.data());
  }
  // The qualifier is needed: inside this class the bare name finds the test slot, not the function
  // under test.
  const auto reason = forms::missingDisplay(static_cast<int>(argv.size()), argv.data());
  // Restored before the checks, since a failing one returns straight away.
  qputenv("QT_QPA_PLATFORM", saved);
  QCOMPARE(reason.has_value(), missing);
  if (reason) {
    QVERIFY(reason->find('\n') == std::string::npos);
  }
}

}  // namespace forms

QTEST_MAIN(forms::FormsTest)
#include "forms_test.moc"
