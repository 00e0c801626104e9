// Form1 as a user meets it: start state, every path from a control to the output box, the
// common output, text typed into the fields, the layout and the tab order.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTextLayout>
#include <memory>

#include "form1.h"
#include "segment_colours.h"
#include "twips.h"
#include "window_driver.h"

namespace segcode {
namespace {

// Works a real Form1 through a WindowDriver, which finds the controls and clicks, types, chooses
// and ticks the way a user and the timer would. Input changes the lit segments at once, but the
// code reaches the output box on a tick, so the tests act, tick and then read. Each test function
// and each data row gets its own window and driver, and so starts from the same state. The
// expected codes follow one scheme: a bit per segment in the chosen order, inverted for common
// anode.
const QString kWelcome = QStringLiteral("Brantovel欢迎您的使用！网站:");
const QString kCathodeTable = QStringLiteral(
    "共阴0-F dp-a 0x3f,0x06,0x5b,0x4f,0x66,0x6d,0x7d,0x07,0x7f,0x6f,0x77,0x7c,0x39,0x5e,0x79,0x71");
// Each code is the cathode code with all eight bits flipped: 0x3f becomes 0xc0 and 0x06 becomes
// 0xf9.
const QString kAnodeTable = QStringLiteral(
    "共阳0-F dp-a 0xc0,0xf9,0xa4,0xb0,0x99,0x92,0x82,0xf8,0x80,0x90,0x88,0x83,0xc6,0xa1,0x86,0x8e");

// Segments by their names on the digit, in segment order.
const QStringList kSegmentNames{"a", "b", "c", "d", "e", "f", "g", "dp"};

// Turns the flags into names in segment order, so a comparison does not depend on the order of the
// clicks: flags set at positions 1 and 2 give "b c", and no flag set gives an empty string.
QString litNames(const SegmentFlags& flags) {
  QStringList names;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] != 0) {
      names << kSegmentNames[static_cast<qsizetype>(i)];
    }
  }
  return names.join(' ');
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void startState();
  void windowFrame();
  void actions_data();
  void actions();
  void characterChosenWithArrowKeys();
  void typingInTheCharacterFieldChangesNoSegment();
  void twoClicksWithinOneTickWriteNothing();
  void commonOutput();
  void typedTextStaysUntilReplaced();
  void unknownOrderTextKeepsTheShownCode();
  void geometry_data();
  void geometry();
  void tabOrder();
  void captionsFitAndRender();

private:
  // Declared before the driver, which is built on a reference to it, so the driver is also the
  // first to be destroyed.
  std::unique_ptr<Form1> window_;
  std::unique_ptr<WindowDriver> driver_;
};

// Qt Test calls this before each test function and before each data row, so no click or typed text
// carries over.
void MainWindowTest::init() {
  window_ = std::make_unique<Form1>();
  driver_ = std::make_unique<WindowDriver>(*window_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void MainWindowTest::cleanup() {
  // The driver refers to the window, so it goes first.
  driver_.reset();
  window_.reset();
}

void MainWindowTest::startState() {
  QCOMPARE(litNames(driver_->litSegments()), QStringLiteral("a b c d e f"));
  QCOMPARE(driver_->characterBox()->currentText(), QStringLiteral("0"));
  QCOMPARE(driver_->orderBox()->currentText(), QStringLiteral("dp-a"));
  QVERIFY(driver_->cathode()->isChecked());
  QVERIFY(!driver_->anode()->isChecked());
  QCOMPARE(driver_->message()->text(), kWelcome);
  // No code is written until the first tick, which further down turns this empty box into 0x3F.
  QCOMPARE(driver_->output()->text(), QString());

  QStringList characters;
  for (int i = 0; i < driver_->characterBox()->count(); ++i) {
    characters << driver_->characterBox()->itemText(i);
  }
  QCOMPARE(characters.join(','), QStringLiteral("0,1,2,3,4,5,6,7,8,9,A,B,C,D,E,F"));
  QCOMPARE(driver_->orderBox()->count(), 2);
  QCOMPARE(driver_->orderBox()->itemText(0), QStringLiteral("dp-a"));
  QCOMPARE(driver_->orderBox()->itemText(1), QStringLiteral("a-dp"));

  QCOMPARE(driver_->timer()->interval(), 100);
  driver_->tick();
  // Segments a to f are bits 0 to 5 in dp-a order: 00111111 is 0x3F.
  QCOMPARE(driver_->output()->text(), QStringLiteral("0x3F"));

  // Accessible names say which segment each control is.
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    // The cast relies on Segment counting in the same order as the names, from a at 0 to dp at 7.
    QCOMPARE(driver_->segment(static_cast<Segment>(i))->accessibleName(),
             QStringLiteral("segment ") + kSegmentNames[static_cast<qsizetype>(i)]);
  }
}

void MainWindowTest::windowFrame() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("Kelmora  qel专版"));
  QCOMPARE(window_->size(), QSize(452, 203));
  // Equal limits are what keep the window from being resized.
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
  const Qt::WindowFlags flags = window_->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Up to 48 from the ICO, larger for HiDPI screens and task switchers from the PNGs; each size
  // must give its own image, not one scaled from another.
  const QIcon icon = window_->windowIcon();
  const QList<QSize> iconSizes = icon.availableSizes();
  for (const int side : {16, 32, 48, 64, 128, 256}) {
    const QSize size(side, side);
    QVERIFY2(iconSizes.contains(size), qPrintable(QString::number(side)));
    // Asking at ratio 1.0 keeps the screen's own scaling out of the size that comes back.
    QCOMPARE(icon.pixmap(size, 1.0).size(), size);
  }
  window_->close();
  // Closing hides the window but must not delete it, since window_ still owns it and is asked
  // again here.
  QVERIFY(!window_->isVisible());
}

// Each row starts from the start state after its first tick (0x3F) and runs a few user steps:
// a segment name clicks that segment, "tick" steps the timer, "char:X" and "order:X" choose from
// the drop-down lists, "anode" and "cathode" click the option buttons.
void MainWindowTest::actions_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("output");
  QTest::addColumn<QString>("lit");

  // dp is bit 7 in this order, so 0x3F gains 0x80 and becomes 0xBF.
  QTest::newRow("dp on") << "dp tick"
                         << "0xBF"
                         << "a b c d e f dp";
  QTest::newRow("dp on and off") << "dp tick dp tick"
                                 << "0x3F"
                                 << "a b c d e f";
  QTest::newRow("g on") << "g tick"
                        << "0x7F"
                        << "a b c d e f g";
  // The segment lights straight away while the output still shows the old code.
  QTest::newRow("nothing until the tick") << "g"
                                          << "0x3F"
                                          << "a b c d e f g";
  // Common anode inverts the code and leaves the segments alone: 0x3F becomes 0xC0 with the same
  // six lit.
  QTest::newRow("common anode") << "anode tick"
                                << "0xC0"
                                << "a b c d e f";
  QTest::newRow("anode and back") << "anode tick cathode tick"
                                  << "0x3F"
                                  << "a b c d e f";
  // The order is turned round, with a in bit 7 and dp in bit 0, so a to f give 11111100, which is
  // 0xFC.
  QTest::newRow("order a-dp") << "order:a-dp tick"
                              << "0xFC"
                              << "a b c d e f";
  // Order first, then inversion: 0xFC becomes 0x03.
  QTest::newRow("a-dp anode") << "order:a-dp anode tick"
                              << "0x03"
                              << "a b c d e f";
  QTest::newRow("order back to dp-a") << "order:a-dp tick order:dp-a tick"
                                      << "0x3F"
                                      << "a b c d e f";
  QTest::newRow("choose 8") << "char:8 tick"
                            << "0x7F"
                            << "a b c d e f g";
  QTest::newRow("8 then dp") << "char:8 tick dp tick"
                             << "0xFF"
                             << "a b c d e f g dp";
  // Choosing a character sets all eight segments, so the dp switched on before goes dark again and
  // 0x06 remains.
  QTest::newRow("1 darkens the rest") << "char:8 dp tick char:1 tick"
                                      << "0x06"
                                      << "b c";
  QTest::newRow("choose F") << "char:F tick"
                            << "0x71"
                            << "a e f g";
  // Segments c to g are bits 2 to 6, which makes 01111100, or 0x7C.
  QTest::newRow("B is lower-case b") << "char:B tick"
                                     << "0x7C"
                                     << "c d e f g";
  QTest::newRow("all dark") << "a b c d e f tick"
                            << "0x00"
                            << "";
  QTest::newRow("all dark anode") << "a b c d e f anode tick"
                                  << "0xFF"
                                  << "";
  // With g and dp added to the six lit at the start the code is 0xFF, and common anode turns it
  // into 0x00.
  QTest::newRow("all lit anode") << "g dp anode tick"
                                 << "0x00"
                                 << "a b c d e f g dp";
}

void MainWindowTest::actions() {
  QFETCH(QString, steps);
  QFETCH(QString, output);
  QFETCH(QString, lit);

  // This first tick writes 0x3F, so a row without a tick has a known output to keep.
  driver_->tick();
  QCOMPARE(driver_->output()->text(), QStringLiteral("0x3F"));
  for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
    if (step == "tick") {
      driver_->tick();
    } else if (step == "anode" || step == "cathode") {
      // The argument is true for common cathode and false for common anode.
      driver_->choosePolarity(step == "cathode");
    } else if (step.startsWith("char:")) {
      // The prefix is 5 characters long, and 6 for the order below; what follows it is the item's
      // text.
      driver_->chooseFromList(driver_->characterBox(), step.mid(5));
    } else if (step.startsWith("order:")) {
      driver_->chooseFromList(driver_->orderBox(), step.mid(6));
    } else {
      const auto index = kSegmentNames.indexOf(step);
      // A word that is no step and no segment gives -1 and must be stopped here, before it is cast
      // to a Segment.
      QVERIFY2(index >= 0, qPrintable(step));
      driver_->clickSegment(static_cast<Segment>(index));
    }
  }
  QCOMPARE(driver_->output()->text(), output);
  QCOMPARE(litNames(driver_->litSegments()), lit);
  // Holds after any sequence of steps: one of the two polarities is selected, not both and not
  // neither.
  QVERIFY(driver_->cathode()->isChecked() != driver_->anode()->isChecked());
}

void MainWindowTest::characterChosenWithArrowKeys() {
  forms::ComboBox* box = driver_->characterBox();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  QCOMPARE(box->currentText(), QStringLiteral("1"));
  QCOMPARE(litNames(driver_->litSegments()), QStringLiteral("b c"));
  QTest::keyClick(box, Qt::Key_Down);
  // The second arrow key goes on from 1 to 2, and the segments follow without a tick. Bits 0, 1,
  // 3, 4 and 6 then give the 0x5B below.
  QCOMPARE(litNames(driver_->litSegments()), QStringLiteral("a b d e g"));
  driver_->tick();
  QCOMPARE(driver_->output()->text(), QStringLiteral("0x5B"));
}

void MainWindowTest::typingInTheCharacterFieldChangesNoSegment() {
  forms::ComboBox* box = driver_->characterBox();
  // The field holds the text of a real item, but typing it is not a choice, not even after Return
  // and the loss of focus.
  driver_->typeInto(box, QStringLiteral("5"));
  QTest::keyClick(box, Qt::Key_Return);
  driver_->message()->setFocus();  // leaving the field
  QCOMPARE(box->currentText(), QStringLiteral("5"));
  QCOMPARE(litNames(driver_->litSegments()), QStringLiteral("a b c d e f"));
  QCOMPARE(box->count(), 16);
  driver_->tick();
  // Still the code for 0; choosing 5 from the list would have given 0x6D.
  QCOMPARE(driver_->output()->text(), QStringLiteral("0x3F"));
}

void MainWindowTest::twoClicksWithinOneTickWriteNothing() {
  driver_->tick();
  // The spy starts after the first tick, so the write of 0x3F is not counted.
  QSignalSpy writes(driver_->output(), &QLineEdit::textChanged);
  driver_->clickSegment(Segment::C);
  driver_->clickSegment(Segment::C);
  driver_->tick();
  // The second click undid the first, so both ticks find the code that was written last and leave
  // the box alone. Writing it again could wipe out text the user typed there.
  driver_->tick();
  QCOMPARE(writes.count(), 0);
  QCOMPARE(driver_->output()->text(), QStringLiteral("0x3F"));
}

void MainWindowTest::commonOutput() {
  driver_->chooseFromList(driver_->orderBox(), QStringLiteral("a-dp"));  // order plays no part
  // Lighting g is there to show that the table depends on the polarity and not on the segments
  // that are lit.
  driver_->clickSegment(Segment::G);
  QTest::mouseClick(driver_->commonOutput(), Qt::LeftButton);
  QCOMPARE(driver_->message()->text(), kCathodeTable);
  // The line is longer than the box: its start, the heading, is what shows.
  QCOMPARE(driver_->message()->cursorPosition(), 0);
  driver_->choosePolarity(false);
  QTest::mouseClick(driver_->commonOutput(), Qt::LeftButton);
  QCOMPARE(driver_->message()->text(), kAnodeTable);
  driver_->tick();
  QCOMPARE(driver_->message()->text(), kAnodeTable);  // the welcome line does not come back
  QVERIFY(!driver_->message()->text().contains(kWelcome));
}

void MainWindowTest::typedTextStaysUntilReplaced() {
  driver_->tick();
  driver_->typeInto(driver_->output(), QStringLiteral("my note"));
  driver_->typeInto(driver_->message(), QStringLiteral("scratch"));
  driver_->tick();
  // The box is written when the code changes, not on every tick, so the note survives a tick that
  // finds 0x3F again.
  QCOMPARE(driver_->output()->text(), QStringLiteral("my note"));
  driver_->clickSegment(Segment::Dp);
  driver_->tick();
  // dp changes the code from 0x3F to 0xBF, and that change replaces the note.
  QCOMPARE(driver_->output()->text(), QStringLiteral("0xBF"));
  // A tick leaves the message box alone; the common output button is what replaces its text.
  QCOMPARE(driver_->message()->text(), QStringLiteral("scratch"));
  QTest::mouseClick(driver_->commonOutput(), Qt::LeftButton);
  QCOMPARE(driver_->message()->text(), kCathodeTable);
}

void MainWindowTest::unknownOrderTextKeepsTheShownCode() {
  driver_->choosePolarity(false);
  driver_->tick();
  QCOMPARE(driver_->output()->text(), QStringLiteral("0xC0"));
  QSignalSpy writes(driver_->output(), &QLineEdit::textChanged);
  // The text is neither of the two orders, so there is no code to work out and the last one has to
  // stay.
  driver_->typeInto(driver_->orderBox(), QStringLiteral("a-"));
  for (int i = 0; i < 5; ++i) {
    driver_->tick();
    QCOMPARE(driver_->output()->text(), QStringLiteral("0xC0"));
  }
  driver_->clickSegment(Segment::G);  // still no new code while the order is unknown
  driver_->tick();
  QCOMPARE(writes.count(), 0);
  QCOMPARE(driver_->orderBox()->count(), 2);
  // These keys continue the a- already in the field and complete it to a-dp. The click on g made
  // in the meantime counts from the next tick.
  QTest::keyClicks(driver_->orderBox(), QStringLiteral("dp"));
  driver_->tick();
  QCOMPARE(driver_->output()->text(),
           QStringLiteral("0x01"));  // a-dp, a to g lit (0xFE), common anode
}

// The layout as drawn up in twips: container, left, top, width, height.
void MainWindowTest::geometry_data() {
  QTest::addColumn<QString>("container");
  QTest::addColumn<QRect>("twips");
  // The first name is both the row's tag and the control's object name, by which the test finds
  // it.
  const auto row = [](const char* name, const char* container, int l, int t, int w, int h) {
    QTest::newRow(name) << QString::fromLatin1(container) << QRect(l, t, w, h);
  };
  row("Picture1", "Form1", 120, 120, 2175, 2535);
  row("Frame1", "Form1", 2400, 120, 1935, 2535);
  row("Frame3", "Form1", 4560, 1560, 2055, 1095);
  row("Text1", "Frame3", 120, 240, 1815, 735);
  row("Frame4", "Form1", 5640, 120, 975, 615);
  row("Combo1", "Frame4", 120, 240, 735, 300);
  row("Frame5", "Form1", 5640, 840, 975, 615);
  row("Combo2", "Frame5", 120, 240, 735, 300);
  row("Frame2", "Form1", 4560, 120, 975, 975);
  row("Option2", "Frame2", 120, 600, 735, 255);
  row("Option1", "Frame2", 120, 240, 735, 255);
  // The segments come in three shapes: Label1, Label4 and Label7 lie flat, the next four upright
  // ones swap the same two sides, and Label8 is a square. In pixels 735 by 135 twips is 49 by 9.
  row("Label1", "Frame1", 600, 360, 735, 135);
  row("Label2", "Frame1", 1320, 480, 135, 735);
  row("Label3", "Frame1", 1320, 1320, 135, 735);
  row("Label4", "Frame1", 600, 2040, 735, 135);
  row("Label5", "Frame1", 480, 1320, 135, 735);
  row("Label6", "Frame1", 480, 480, 135, 735);
  row("Label7", "Frame1", 600, 1200, 735, 135);
  row("Label8", "Frame1", 1560, 2160, 135, 135);
  row("Command1", "Form1", 4560, 1200, 975, 255);
  row("Text2", "Form1", 120, 2760, 6495, 270);
}

void MainWindowTest::geometry() {
  QFETCH(QString, container);
  QFETCH(QRect, twips);
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  const QWidget* widget = window_->findChild<QWidget*>(name);
  QVERIFY(widget != nullptr);
  // Positions are relative to the container, so the parent is checked before the geometry means
  // anything.
  QCOMPARE(widget->parentWidget()->objectName(), container);
  // All the numbers in the table are multiples of 15, so the division leaves no remainder and
  // rounding plays no part.
  QCOMPARE(widget->geometry(),
           QRect(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15));
  QVERIFY(widget->isVisible());
}

void MainWindowTest::tabOrder() {
  // Without an active window there is no focus widget to follow.
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  driver_->output()->setFocus(Qt::TabFocusReason);
  QStringList visited;
  // There are six stops; the seventh visit has to arrive at Text1 again, which shows that the
  // order wraps round.
  for (int i = 0; i < 7; ++i) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    // An editable combo box hands the focus to its line edit.
    while (focused->objectName().isEmpty() && focused->parentWidget() != nullptr) {
      focused = focused->parentWidget();
    }
    visited << focused->objectName();
    // Tab goes to the widget that really has the focus, which may be an inner line edit and not
    // the named control recorded above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // Tab stops at the selected option of the polarity group only, as in any option group.
  QCOMPARE(visited.join(' '), QStringLiteral("Text1 Combo1 Combo2 Option1 Command1 Text2 Text1"));
}

// Every caption must fit its box at the window's font and be drawn with real glyphs: a missing
// CJK font shows as boxes, which is glyph 0 in every font.
void MainWindowTest::captionsFitAndRender() {
  const auto rendersAllGlyphs = [](const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
      for (const quint32 index : run.glyphIndexes()) {
        if (index == 0) {
          return false;
        }
        ++glyphs;
      }
    }
    // A text that yields no glyph at all counts as a failure, so an empty caption cannot pass
    // unnoticed.
    return glyphs > 0;
  };

  // The width the style leaves for a button's caption.
  const auto textRoom = [](const QAbstractButton* button) {
    // Push buttons and option buttons reserve space differently, so the style has to be asked for
    // the matching element.
    const bool push = qobject_cast<const QPushButton*>(button) != nullptr;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()
        ->subElementRect(push ? QStyle::SE_PushButtonContents : QStyle::SE_RadioButtonContents,
                         &option, button)
        .width();
  };

  // The tables and the message are checked for their glyphs only, not for their width, since such
  // a line may be longer than its box.
  QStringList captions{window_->windowTitle(), driver_->message()->text(), kCathodeTable,
                       kAnodeTable};
  for (const auto* frame : window_->findChildren<forms::Frame*>()) {
    captions << frame->title();
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    // The style is told which part is wanted, and the text above gives it the title to measure;
    // both have to be set before the rectangle is asked for.
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    QVERIFY2(frame->rect().contains(label), qPrintable(frame->title()));
    // Being inside the frame is not enough: a label cut down to fit would pass the check above, so
    // its width is compared with that of the full title.
    QVERIFY2(label.width() >= frame->fontMetrics().horizontalAdvance(frame->title()),
             qPrintable(frame->title()));
  }
  // The casts give the list a single element type, which a braced list in a range-based loop
  // needs.
  for (const QAbstractButton* button : {static_cast<QAbstractButton*>(driver_->cathode()),
                                        static_cast<QAbstractButton*>(driver_->anode()),
                                        static_cast<QAbstractButton*>(driver_->commonOutput())}) {
    captions << button->text();
    QVERIFY2(textRoom(button) >= button->fontMetrics().horizontalAdvance(button->text()),
             qPrintable(button->text()));
    QVERIFY2(button->fontMetrics().height() <= button->height(), qPrintable(button->text()));
  }
  for (const forms::ComboBox* box : {driver_->characterBox(), driver_->orderBox()}) {
    const QLineEdit* field = box->lineEdit();
    for (int i = 0; i < box->count(); ++i) {
      const QString item = box->itemText(i);
      // The field's margin is 2 pixels on each side, so 4 are taken off before the item's width is
      // compared.
      QVERIFY2(field->fontMetrics().horizontalAdvance(item) <=
                   field->contentsRect().width() - 2 * 2,  // the line edit's own text margin
               qPrintable(item));
      captions << item;
    }
    QVERIFY(field->fontMetrics().height() <= field->height());
  }
  for (const QString& caption : captions) {
    // The check uses the window's font for all the captions, whichever control they came from.
    QVERIFY2(rendersAllGlyphs(caption, window_->font()), qPrintable(caption));
  }
}

}  // namespace segcode

// Supplies main with a QApplication, which the QIcon, font and widget calls in these tests depend
// on.
QTEST_MAIN(segcode::MainWindowTest)
#include "main_window_test.moc"
