// The Qt backend of forms: colour encoding and system references, placement in twips, the
// label's fill and click, when a combo box reports a click, the option group's Tab stop, the
// timer, which displays are tried and which platforms looked up among Qt's plugins before the
// window opens, and the one line that says why it cannot. What both backends must do comes from
// the cases they share.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QAbstractItemView>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <cstring>
#include <vector>

#include "colour_resolution.h"
#include "components.h"
#include "display.h"
#include "forms_cases.h"
#include "twips.h"

namespace forms {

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
  void optionSelectedIsTheOnlyTabStop();
  void timerTicksAndSteps();
  void pictureBoxShowsTheSharperPictureAboveRatio1();
  void missingDisplay_data();
  void missingDisplay();
  void oneLine_data();
  void oneLine();
  void waylandProbe();
};

void FormsTest::colourBytes_data() {
  QTest::addColumn<uint>("value");
  QTest::addColumn<QColor>("colour");
  QTest::newRow("red") << 0x0000FFU << QColor(255, 0, 0);
  QTest::newRow("green") << 0x00FF00U << QColor(0, 255, 0);
  QTest::newRow("blue") << 0xFF0000U << QColor(0, 0, 255);
  // The lowest byte is red and the third is blue, the reverse of the usual RRGGBB: 0x336699 has
  // 0x99 in the low byte, so red is 0x99, green 0x66 and blue 0x33.
  QTest::newRow("mixed") << 0x00336699U << QColor(0x99, 0x66, 0x33);
}

void FormsTest::colourBytes() {
  QFETCH(uint, value);
  QFETCH(QColor, colour);
  const Colour c{value};
  QVERIFY(!c.isSystemColour());
  // A default palette is enough because a plain colour takes nothing from it; the expected result
  // comes from the value alone.
  QCOMPARE(resolve(c, QPalette()), colour);
}

void FormsTest::systemColourFollowsThePalette() {
  // A system reference is told from a plain colour by its top bit: 0x8000000F is entry 0x0F, not a
  // shade of red.
  QCOMPARE(system_colour::kButtonFace.value(), 0x8000000FU);
  QVERIFY(system_colour::kButtonFace.isSystemColour());
  QPalette palette;
  palette.setColor(QPalette::Button, QColor(1, 2, 3));
  QCOMPARE(resolve(system_colour::kButtonFace, palette), QColor(1, 2, 3));
  // The same role is changed and resolved again, so a result remembered from the first call would
  // fail here.
  palette.setColor(QPalette::Button, QColor(200, 100, 50));
  QCOMPARE(resolve(system_colour::kButtonFace, palette), QColor(200, 100, 50));
  // Window gets a colour unlike Button's so that the fallback can be recognised: entry 0x63 must
  // come out as (9, 9, 9) and not as (200, 100, 50).
  palette.setColor(QPalette::Window, QColor(9, 9, 9));
  QCOMPARE(resolve(Colour(0x80000063U), palette), QColor(9, 9, 9));  // no such system colour
}

void FormsTest::twips() {
  // There are 1440 twips to an inch, so at 96 pixels per inch one pixel is 15 twips.
  QCOMPARE(twipsToPixels(1440), 96);
  QCOMPARE(twipsToPixels(15), 1);
  QCOMPARE(twipsToPixels(0), 0);
  // Each number is divided by 15 on its own: 120 gives 8, 240 gives 16, 735 gives 49 and 300 gives
  // 20.
  QCOMPARE(twipsRect(120, 240, 735, 300), QRect(8, 16, 49, 20));
  QCOMPARE(twipsSize(6780, 3045), QSize(452, 203));

  Form form(FormDescription{"Form1", "Test", cases::kClientSize, "none.ico"});
  QCOMPARE(form.size(), QSize(cases::kClientWidthAt96, cases::kClientHeightAt96));
  // Labels go into this frame instead of the form, which shows that a position is taken relative
  // to the container and not to the window.
  auto& holder = add<Frame>(form, "Holder", {0, 0, 3000, 3000}, "");
  for (const cases::Placement& c : cases::kPlacements) {
    // Each case below must set this pointer, because it is dereferenced straight after the switch.
    // A new Placed value therefore needs its own case here.
    QWidget* control = nullptr;
    switch (c.control) {
      case cases::Placed::FrameOnTheForm:
        control = &add<Frame>(form, c.what, c.twips, "");
        break;
      case cases::Placed::LabelInAFrame:
        control = &add<Label>(holder, c.what, c.twips, "");
        break;
      case cases::Placed::TextBoxOnTheForm:
        control = &add<TextBox>(form, c.what, c.twips, "");
        break;
    }
    const QRect at96(c.at96.left, c.at96.top, c.at96.width, c.at96.height);
    // Two paths have to agree with the table: the geometry the control ended up with after add,
    // and the bare conversion on the next line.
    QCOMPARE(control->geometry(), at96);
    QCOMPARE(twipsRect(c.twips), at96);
    // Qt scales the whole window on a denser screen; the rounding of twips is the same.
    const QRect at144(c.at144.left, c.at144.top, c.at144.width, c.at144.height);
    // At 144 pixels per inch a pixel is 10 twips, so 735 twips fall between 73 and 74 pixels here
    // although they are exactly 49 at 96. That is where the rounding rule shows.
    QCOMPARE(QRect(twipsToPixels(c.twips.left, 144), twipsToPixels(c.twips.top, 144),
                   twipsToPixels(c.twips.width, 144), twipsToPixels(c.twips.height, 144)),
             at144);
  }
}

void FormsTest::labelPaintsItsFillAndReportsClicks() {
  Label label;
  label.resize(20, 20);
  QCOMPARE(label.fillColour(), system_colour::kButtonFace);
  QPalette palette = label.palette();
  palette.setColor(QPalette::Button, QColor(10, 20, 30));
  label.setPalette(palette);
  QCOMPARE(label.grab().toImage().pixelColor(10, 10), QColor(10, 20, 30));
  QCOMPARE(label.grab().toImage().pixelColor(0, 0), label.palette().color(QPalette::WindowText));

  label.setFillColour(Colour(0x0000FFU));
  QCOMPARE(label.grab().toImage().pixelColor(10, 10), QColor(255, 0, 0));

  label.show();
  QVERIFY(QTest::qWaitForWindowExposed(&label));
  QSignalSpy clicks(&label, &Label::clicked);
  const QPoint on(5, 5);
  const QPoint off(50, 50);
  for (const cases::MouseStep& step : cases::kLabelMouse) {
    switch (step.input) {
      case cases::Mouse::LeftPressOn:
        QTest::mousePress(&label, Qt::LeftButton, {}, on);
        break;
      case cases::Mouse::LeftReleaseOn:
        QTest::mouseRelease(&label, Qt::LeftButton, {}, on);
        break;
      case cases::Mouse::LeftReleaseOff:
        QTest::mouseRelease(&label, Qt::LeftButton, {}, off);
        break;
      case cases::Mouse::RightPressOn:
        QTest::mousePress(&label, Qt::RightButton, {}, on);
        break;
      case cases::Mouse::RightReleaseOn:
        QTest::mouseRelease(&label, Qt::RightButton, {}, on);
        break;
      case cases::Mouse::LeftSecondPressOn: {
        // Qt delivers it as a double-click event.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(on), label.mapToGlobal(on),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &doubleClick);
        break;
      }
    }
    QCOMPARE(clicks.count(), step.clicksSoFar);
  }

  // What the fill says, and that it paints as it says.
  Label fresh;
  fresh.resize(20, 20);
  fresh.setPalette(palette);
  LabelFill rule;
  for (const cases::FillStep& step : cases::kLabelFill) {
    cases::changeFill(fresh, step);
    QVERIFY2(cases::changeFill(rule, step) == step.news, step.what.data());
    QVERIFY2(rule.colour() == step.fill && rule.isChecked() == step.checked, step.what.data());
    QVERIFY2(fresh.fillColour() == step.fill, step.what.data());
    QCOMPARE(fresh.isCheckable(), step.checkable);
    QCOMPARE(fresh.isChecked(), step.checked);
    QCOMPARE(fresh.grab().toImage().pixelColor(10, 10), resolve(step.fill, fresh.palette()));
  }
}

void FormsTest::comboClickOnlyForAChoiceFromTheList() {
  // Focus only moves, and edits only finish, inside an active window.
  {
    // The window is declared before the combo box, so the child is destroyed first and detaches
    // itself; the other way round the parent would delete an object that lives on the stack.
    QWidget sharedWindow;
    ComboBox shared(&sharedWindow);
    // The text is set before the items are added, and the comparison before the first step checks
    // that filling the list left it alone.
    shared.setEditText(toQString(cases::kComboText));
    for (const std::string_view item : cases::kComboItems) {
      shared.appendItem(item);
    }
    sharedWindow.show();
    sharedWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sharedWindow));
    // The spy starts after the list is filled and the window is active, so only the steps below
    // can add to its count.
    QSignalSpy clicks(&shared, &ComboBox::clicked);
    QCOMPARE(QString::fromStdString(shared.utf8Text()), toQString(cases::kComboText));
    shared.setFocus();
    for (const cases::ComboStep& step : cases::kComboSteps) {
      switch (step.input) {
        case cases::ComboInput::Down:
          QTest::keyClick(&shared, Qt::Key_Down);
          break;
        case cases::ComboInput::Type:
          // Ctrl+A selects the current text, so the keys that follow replace it instead of adding
          // to it.
          QTest::keyClick(&shared, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(&shared, toQString(step.text));
          break;
      }
      QVERIFY2(clicks.count() == step.clicksSoFar, step.what.data());
      QCOMPARE(QString::fromStdString(shared.utf8Text()), toQString(step.field));
    }
    // Neither the arrow keys nor typing may add an entry to the list.
    QCOMPARE(shared.count(), static_cast<int>(cases::kComboItems.size()));
  }
  QWidget window;
  ComboBox box(&window);
  for (const char* item : {"0", "1", "2", "3"}) {
    box.appendItem(QString::fromLatin1(item));
  }
  // A second field that can take the focus, which is needed to test leaving the combo box.
  QLineEdit other(&window);
  other.move(0, 40);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QSignalSpy clicks(&box, &ComboBox::clicked);

  // Typing, Return and leaving the field are not choices.
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  // The text 2 is also an item's text, so Return has something to match and still must not count
  // as a choice.
  QTest::keyClicks(&box, QStringLiteral("2"));
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, QStringLiteral("9"));
  QTest::keyClick(&box, Qt::Key_Enter);
  // The 9 was typed after Return and joined the 2, so the field reads 29; Enter then had a text
  // that no item matches.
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
  // The four items from the start are still the whole list: Return and Enter did not add 29, as a
  // stock editable QComboBox could.
  QCOMPARE(box.count(), 4);

  // The wheel over the closed box neither chooses nor changes the text.
  QWheelEvent wheel(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // An angle delta of -120 is one notch downwards, which on a stock QComboBox moves to the next
  // item. The event goes straight to the box, so the pointer's real position plays no part.
  QApplication::sendEvent(&box, &wheel);
  QCOMPARE(box.currentText(), QStringLiteral("29"));
  QCOMPARE(clicks.count(), 0);

  // An arrow key chooses the next item.
  box.setFocus();
  // Setting the index from code is not a click. The count is 1 after the arrow key, so this call
  // added nothing to it.
  box.setCurrentIndex(0);
  QTest::keyClick(&box, Qt::Key_Down);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(box.currentText(), QStringLiteral("1"));

  // So does the mouse in the drop-down, even when it picks the item already shown.
  for (const int index : {3, 3}) {
    box.showPopup();
    QAbstractItemView* view = box.view();
    // The drop-down is a window of its own, so it has to be on screen before it can be clicked.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // An item view takes its mouse input on the viewport, and visualRect answers in the viewport's
    // coordinates, so the two belong together.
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
  // A stock QComboBox makes the first item added to an empty list current, which would overwrite
  // the text in the field; the box has to hold on to dp-a here.
  box.appendItem(QStringLiteral("a-dp"));
  // The same text a second time is kept as a separate item, hence the count of 2.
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
  // Each of the two characters takes three bytes in UTF-8, so six bytes are expected.
  QCOMPARE(box.utf8Text(), "\xE5\x85\xB1\xE9\x98\xB4");
  box.appendItem(QStringLiteral("a-dp"));
  QCOMPARE(box.utf8Text(), "\xE5\x85\xB1\xE9\x98\xB4");
  // Choosing by index is the second way the text can change; typing and clearing the inner line
  // edit follow below.
  box.setCurrentIndex(0);
  QCOMPARE(box.utf8Text(), "a-dp");
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  // The cursor stands after the last character: Backspace turns a-dp into a-d, and the x then
  // makes it a-dx.
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClicks(&box, QStringLiteral("x"));
  QCOMPARE(box.utf8Text(), "a-dx");
  // This change goes through the line edit and not through a method of the combo box, and utf8Text
  // has to follow it all the same.
  box.lineEdit()->clear();
  QCOMPARE(box.utf8Text(), "");
}

// Walks the shared steps on two buttons with one parent. The test checks buttons but does not
// uncheck one, so a button that goes off does so because its sibling was selected.
void FormsTest::optionSelectedIsTheOnlyTabStop() {
  QWidget frame;
  OptionButton option2(QStringLiteral("共阳"), &frame);
  OptionButton option1(QStringLiteral("共阴"), &frame);
  const auto tabStop = [](const OptionButton& option) {
    // The focus policy is a set of bits, and StrongFocus includes the Tab bit as well as the click
    // bit, so the bit is tested instead of the whole value.
    return (option.focusPolicy() & Qt::TabFocus) != 0;
  };
  // A step that names neither button changes nothing and examines the state as it stands, such as
  // the one before a selection.
  for (const cases::OptionStep& step : cases::kOptionSteps) {
    if (step.select == cases::Option::Option1) {
      option1.setChecked(true);
    } else if (step.select == cases::Option::Option2) {
      option2.setChecked(true);
    }
    QVERIFY2(option2.isChecked() == step.option2Selected, step.what.data());
    QVERIFY2(option1.isChecked() == step.option1Selected, step.what.data());
    QVERIFY2(tabStop(option2) == step.option2TabStop, step.what.data());
    QVERIFY2(tabStop(option1) == step.option1TabStop, step.what.data());
  }
}

void FormsTest::timerTicksAndSteps() {
  for (const cases::TimerCase& c : cases::kTimers) {
    // Declared before the timer, so the owner outlives it.
    QObject owner;
    Timer timer(c.intervalMs, true, &owner);
    // The timer is built enabled and then switched, so the wanted state goes through the setter in
    // each case.
    timer.setEnabled(c.enabled);
    int ticks = 0;
    // The callback holds a reference to the local counter, so the event loop must not run once
    // this pass of the loop has ended.
    timer.onTick([&ticks] { ++ticks; });
    QTest::qWait(cases::kTimerWaitMs);
    // A running timer is held only to a lower bound, since a loaded machine shifts the exact
    // number; when no tick is expected, a single one fails.
    QVERIFY2(c.ticksFromTheLoop > 0 ? ticks >= c.ticksFromTheLoop : ticks == 0, c.what.data());
    QCOMPARE(timer.isEnabled(), c.enabled);
    QCOMPARE(timer.interval(), c.intervalMs);
    const int counted = ticks;
    // fire has to run the callback before it returns: the count rises by one with no event loop in
    // between.
    timer.fire();
    QCOMPARE(ticks, counted + 1);
  }

  QObject owner;
  Timer timer(10, true, &owner);
  QVERIFY(timer.isEnabled());
  QSignalSpy ticks(&timer, &Timer::tick);
  // Waiting for a second tick shows that the timer repeats. The 2000 ms are an upper limit, and
  // the wait ends as soon as the count is reached.
  QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 2000);
  timer.setEnabled(false);
  const auto counted = ticks.count();
  // Five intervals of 10 ms pass, long enough for a timer that was still running to show itself.
  QTest::qWait(50);
  QCOMPARE(ticks.count(), counted);
  // A stopped timer can still be stepped by hand.
  timer.fire();
  QCOMPARE(ticks.count(), counted + 1);
}

// Each row sets the environment (every variable it names; the others unset), passes the
// arguments, and lets the probe open only the displays in `open`; one written "display=reason"
// is refused with that reason. `asked` is every display the check tried, in order; `message` what
// it says, empty when the window may open.
// Run at device pixel ratio 1 and, as its own ctest, at 2 (QT_SCALE_FACTOR=2). The 1x picture is
// plain blue and the 2x one a checkerboard of single device pixels, so which one was painted,
// and whether at its own size, shows in every pixel.
void FormsTest::pictureBoxShowsTheSharperPictureAboveRatio1() {
  QPixmap picture(10, 10);
  picture.fill(Qt::blue);
  // The format has no alpha and PNG loses nothing, so the colours read back from the file can be
  // compared exactly.
  QImage board(20, 20, QImage::Format_RGB32);
  for (int y = 0; y < board.height(); ++y) {
    for (int x = 0; x < board.width(); ++x) {
      // Neighbours always differ: (0, 0) is green and (1, 0) is red. Smoothing, or an offset of
      // one pixel, therefore changes the colours that are compared.
      board.setPixelColor(x, y, (x + y) % 2 != 0 ? Qt::red : Qt::green);
    }
  }
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString sharperFile = folder.filePath(QStringLiteral("picture@2x.png"));
  // The file must exist before the first picture box is given its name.
  QVERIFY(board.save(sharperFile));

  PictureBox withSharper(picture, sharperFile);
  PictureBox without(picture);
  PictureBox unreadable(picture, folder.filePath(QStringLiteral("missing.png")));
  for (PictureBox* box : {&withSharper, &without, &unreadable}) {
    box->resize(20, 20);
  }
  const qreal ratio = withSharper.devicePixelRatioF();
  // The 2-pixel border puts the picture at (2, 2).
  const int at = qRound(2 * ratio);
  const QImage shown = withSharper.grab().toImage();
  if (ratio > 1) {
    // The comparison below matches board and screen pixel for pixel, which holds at a ratio of 2
    // and at no other.
    QCOMPARE(ratio, 2.0);
    for (int y = 0; y < board.height(); ++y) {
      for (int x = 0; x < board.width(); ++x) {
        QCOMPARE(shown.pixelColor(at + x, at + y), board.pixelColor(x, y));
      }
    }
  } else {
    QCOMPARE(shown.pixelColor(at + 5, at + 5), QColor(Qt::blue));
  }
  // Without a 2x picture, or with one that cannot be read, the 1x one shows at any ratio.
  for (PictureBox* box : {&without, &unreadable}) {
    const QImage image = box->grab().toImage();
    // Two neighbours are read because one blue pixel says less: in the checkerboard they would be
    // red and green.
    QCOMPARE(image.pixelColor(at + 4, at + 4), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(at + 5, at + 4), QColor(Qt::blue));
  }
}

void FormsTest::missingDisplay_data() {
  QTest::addColumn<QString>("environment");
  QTest::addColumn<QString>("arguments");
  QTest::addColumn<QString>("plugins");
  QTest::addColumn<QString>("open");
  QTest::addColumn<QString>("asked");
  QTest::addColumn<QString>("message");
  const QString neither = QStringLiteral(
      "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
  // The platforms of the plugins Qt has, for every case but those that give their own.
  const char* const kPlugins = "xcb wayland offscreen Minimal wayland-egl wayland";
  const QString theyAre = QStringLiteral("(it has minimal, offscreen, wayland, wayland-egl, xcb)");
  const auto rowWith = [](const char* name, const char* environment, const char* arguments,
                          const char* plugins, const char* open, const char* asked,
                          const QString& message) {
    QTest::newRow(name) << QString::fromUtf8(environment) << QString::fromUtf8(arguments)
                        << QString::fromUtf8(plugins) << QString::fromUtf8(open)
                        << QString::fromUtf8(asked) << message;
  };
  const auto row = [&rowWith, kPlugins](const char* name, const char* environment,
                                        const char* arguments, const char* open, const char* asked,
                                        const QString& message) {
    rowWith(name, environment, arguments, kPlugins, open, asked, message);
  };
  row("nothing set", "", "", "", "", neither);
  row("empty DISPLAY", "DISPLAY=", "", "", "", neither);
  row("X display", "DISPLAY=:0", "", "x11::0", "x11::0", {});
  row("X display that cannot be opened", "DISPLAY=:58", "", "", "x11::58",
      QStringLiteral("cannot open the display ':58'"));
  row("X server that refuses", "DISPLAY=:1", "", "x11::1=Refused", "x11::1",
      QStringLiteral("cannot open the display ':1' (Refused)"));
  row("Wayland", "WAYLAND_DISPLAY=wayland-0", "", "wayland:wayland-0", "wayland:wayland-0", {});
  row("Wayland first, then X", "WAYLAND_DISPLAY=wayland-9 DISPLAY=:0", "", "x11::0",
      "wayland:wayland-9 x11::0", {});
  row("neither opens", "WAYLAND_DISPLAY=wayland-9 DISPLAY=:58", "", "", "wayland:wayland-9 x11::58",
      QStringLiteral("cannot open the Wayland display 'wayland-9' nor the display ':58'"));
  row("Wayland session without a name", "XDG_SESSION_TYPE=wayland", "", "wayland:", "wayland:", {});
  row("Wayland session, nothing there", "XDG_SESSION_TYPE=wayland DISPLAY=:58", "", "",
      "wayland: x11::58",
      QStringLiteral("cannot open the Wayland display 'wayland-0' nor the display ':58'"));
  row("xcb without X", "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0", "", "wayland:wayland-0", "",
      QStringLiteral("no display to open the window on: DISPLAY is not set"));
  row("xcb with options", "QT_QPA_PLATFORM=xcb:nograb DISPLAY=:0", "", "x11::0", "x11::0", {});
  row("wayland only, X not tried", "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-9 DISPLAY=:0",
      "", "x11::0", "wayland:wayland-9",
      QStringLiteral("cannot open the Wayland display 'wayland-9'"));
  row("wayland-egl is Wayland", "QT_QPA_PLATFORM=wayland-egl", "", "",
      "wayland:", QStringLiteral("cannot open the Wayland display 'wayland-0'"));
  row("list falls back", "QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=wayland-9 DISPLAY=:0", "",
      "x11::0", "wayland:wayland-9 x11::0", {});
  row("-platform over QT_QPA_PLATFORM", "QT_QPA_PLATFORM=wayland DISPLAY=:0", "-platform xcb",
      "x11::0", "x11::0", {});
  row("--platform, the last one counts", "DISPLAY=:58", "--platform wayland -platform offscreen",
      "", "", {});
  row("-display over DISPLAY", "DISPLAY=:58", "-display :7", "x11::7", "x11::7", {});
  row("offscreen", "QT_QPA_PLATFORM=offscreen", "", "", "", {});
  row("handed-down Wayland socket", "QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=3", "", "", "", {});
  // What the environment gives is quoted as the command quotes it: controls and characters of
  // the text's direction are written as U+XXXX.
  row("DISPLAY with controls", "DISPLAY=\x1b[31m:1\u202e", "", "", "x11:\x1b[31m:1\u202e",
      QStringLiteral("cannot open the display 'U+001B[31m:1U+202E'"));
  row("WAYLAND_DISPLAY with controls", "WAYLAND_DISPLAY=w\x07 DISPLAY=:58", "", "",
      "wayland:w\x07 x11::58",
      QStringLiteral("cannot open the Wayland display 'wU+0007' nor the display ':58'"));
  row("-display with controls", "", "-display :5\x1b", "", "x11::5\x1b",
      QStringLiteral("cannot open the display ':5U+001B'"));
  // A platform named is looked up among Qt's plugins, whatever its case, as Qt looks it up, and
  // passed over, as Qt passes over it, when there is none.
  row("platform without a plugin", "QT_QPA_PLATFORM=bogus DISPLAY=:0", "", "x11::0", "",
      QStringLiteral("Qt has no platform plugin 'bogus' ") + theyAre);
  row("-platform without a plugin", "DISPLAY=:0", "-platform Bogus:option", "x11::0", "",
      QStringLiteral("Qt has no platform plugin 'Bogus' ") + theyAre);
  row("platforms without a plugin", "QT_QPA_PLATFORM=bogus;none", "", "", "",
      QStringLiteral("Qt has no platform plugin 'bogus' nor 'none' ") + theyAre);
  row("platform with controls", "QT_QPA_PLATFORM=\x1b[31mx", "", "", "",
      QStringLiteral("Qt has no platform plugin 'U+001B[31mx' ") + theyAre);
  row("a platform in capitals", "QT_QPA_PLATFORM=XCB DISPLAY=:58", "", "", "x11::58",
      QStringLiteral("cannot open the display ':58'"));
  row("a plugin's platform in capitals", "QT_QPA_PLATFORM=minimal", "", "", "", {});
  row("without a plugin, then offscreen", "QT_QPA_PLATFORM=bogus;offscreen", "", "", "", {});
  row("without a plugin, then X", "QT_QPA_PLATFORM=bogus;xcb DISPLAY=:0", "", "x11::0", "x11::0",
      {});
  row("without a plugin, then X that does not open", "QT_QPA_PLATFORM=bogus;xcb DISPLAY=:58", "",
      "", "x11::58",
      QStringLiteral("cannot open the display ':58', and Qt has no platform plugin 'bogus' ") +
          theyAre);
  row("without a plugin, then X with no DISPLAY", "QT_QPA_PLATFORM=bogus;xcb", "", "", "",
      QStringLiteral("no display to open the window on: DISPLAY is not set, and Qt has no "
                     "platform plugin 'bogus' ") +
          theyAre);
  rowWith("no plugin at all", "QT_QPA_PLATFORM=xcb DISPLAY=:0", "", "", "x11::0", "",
          QStringLiteral("Qt has no platform plugin 'xcb' (it has none)"));
  // Qt's own choice is not looked up: every install brings its plugins.
  rowWith("Qt's choice, not looked up", "DISPLAY=:0", "", "", "x11::0", "x11::0", {});
}

void FormsTest::missingDisplay() {
  QFETCH(QString, environment);
  QFETCH(QString, arguments);
  QFETCH(QString, plugins);
  QFETCH(QString, open);
  QFETCH(QString, asked);
  QFETCH(QString, message);

  constexpr std::array<const char*, 5> kVariables{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                                  "WAYLAND_SOCKET", "XDG_SESSION_TYPE"};
  std::array<QByteArray, kVariables.size()> saved;
  for (std::size_t i = 0; i < kVariables.size(); ++i) {
    saved[i] = qgetenv(kVariables[i]);
    qunsetenv(kVariables[i]);
  }
  for (const QString& assignment : environment.split(' ', Qt::SkipEmptyParts)) {
    const qsizetype equals = assignment.indexOf('=');
    qputenv(assignment.left(equals).toLatin1().constData(), assignment.mid(equals + 1).toUtf8());
  }
  std::vector<QByteArray> words{"segcode"};
  for (const QString& word : arguments.split(' ', Qt::SkipEmptyParts)) {
    words.push_back(word.toUtf8());
  }
  std::vector<char*> argv;
  argv.reserve(words.size());
  for (QByteArray& word : words) {
    argv.push_back(word.data());
  }

  QStringList tried;
  const QStringList displays = open.split(' ', Qt::SkipEmptyParts);
  const auto probe = [&tried, &displays](DisplayKind kind, const std::string& name) {
    const QString display =
        (kind == DisplayKind::X11 ? QStringLiteral("x11:") : QStringLiteral("wayland:")) +
        QString::fromStdString(name);
    tried << display;
    for (const QString& entry : displays) {
      if (entry == display) {
        return DisplayOpening{true, {}};
      }
      if (entry.startsWith(display + '=')) {
        return DisplayOpening{false, entry.mid(display.size() + 1).toStdString()};
      }
    }
    return DisplayOpening{};
  };
  int lookups = 0;
  const auto installed = [&lookups, &plugins](int /*argc*/, char** /*argv*/) {
    ++lookups;
    std::vector<std::string> platforms;
    for (const QString& platform : plugins.split(' ', Qt::SkipEmptyParts)) {
      platforms.push_back(platform.toStdString());
    }
    return platforms;
  };
  const auto reason =
      forms::missingDisplay(static_cast<int>(argv.size()), argv.data(), probe, installed);
  for (std::size_t i = 0; i < kVariables.size(); ++i) {
    if (saved[i].isNull()) {
      qunsetenv(kVariables[i]);
    } else {
      qputenv(kVariables[i], saved[i]);
    }
  }

  QCOMPARE(tried.join(' '), asked);
  // The plugins are looked up once, and only for a platform the user named.
  QCOMPARE(lookups, environment.contains(QStringLiteral("QT_QPA_PLATFORM")) ||
                            arguments.contains(QStringLiteral("platform"))
                        ? 1
                        : 0);
  QCOMPARE(QString::fromStdString(reason.value_or("")), message);
}

void FormsTest::oneLine_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("line");
  QTest::newRow("as it is") << QByteArray("Refused") << QByteArray("Refused");
  QTest::newRow("lines and runs of space")
      << QByteArray("  Authorization required,\n\tbut no  protocol\r\n")
      << QByteArray("Authorization required, but no protocol");
  QTest::newRow("controls") << QByteArray("\x1b[31mred\x7f") << QByteArray("U+001B[31mredU+007F");
  QTest::newRow("not UTF-8") << QByteArray("a\xff b") << QByteArray("a\\xFF b");
  QTest::newRow("direction") << QByteArray(
                                    "\xe2\x80\xae"
                                    "abc")
                             << QByteArray("U+202Eabc");
  QTest::newRow("UTF-8 kept") << QByteArray("共阴 0x3F") << QByteArray("共阴 0x3F");
}

// A server's or Qt's own words, put into the one line the program writes.
void FormsTest::oneLine() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, line);
  QCOMPARE(QByteArray::fromStdString(forms::oneLine(text.toStdString())), line);
}

// The real probe against a listening socket where a compositor would be, and where none is.
void FormsTest::waylandProbe() {
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  // A guard is used because the checks below can return early; it runs on those paths too. Guards
  // run in reverse order, so the socket is closed before the variable is restored.
  const auto restore = qScopeGuard([&savedRuntime] {
    if (savedRuntime.isNull()) {
      qunsetenv("XDG_RUNTIME_DIR");
    } else {
      qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
  });
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  // All a client's connect needs: a Unix socket listening under the display's name.
  const QByteArray path = QFile::encodeName(runtime.filePath(QStringLiteral("wayland-7")));
  const int compositor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  QVERIFY(compositor >= 0);
  const auto closeSocket = qScopeGuard([compositor] { close(compositor); });
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The one extra byte copies the terminator that QByteArray keeps after its data. Path and
  // terminator together must fit into sun_path, a short array of fixed size.
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
  QCOMPARE(bind(compositor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Nothing here accepts a connection. The kernel completes a client's connect from the backlog,
  // and the three successful openings below fit into its 4 places.
  QCOMPARE(listen(compositor, 4), 0);

  const std::string absolute = runtime.filePath(QStringLiteral("wayland-7")).toStdString();
  QVERIFY(openDisplay(DisplayKind::Wayland, "wayland-7").opened);
  QVERIFY(openDisplay(DisplayKind::Wayland, absolute).opened);
  // There is no socket called wayland-8 in the temporary folder, and none for the empty name in
  // the next check.
  QVERIFY(!openDisplay(DisplayKind::Wayland, "wayland-8").opened);
  QVERIFY(!openDisplay(DisplayKind::Wayland, "").opened);
  // A relative name needs the runtime folder; without one the answer is no, not a crash.
  qunsetenv("XDG_RUNTIME_DIR");
  QVERIFY(!openDisplay(DisplayKind::Wayland, "wayland-7").opened);
  // An absolute path does not pass through the runtime folder, so it opens even with the variable
  // unset.
  QVERIFY(openDisplay(DisplayKind::Wayland, absolute).opened);
}

}  // namespace forms

// Supplies main and creates the QApplication, which must exist before the first widget is built.
QTEST_MAIN(forms::FormsTest)
#include "forms_test.moc"
