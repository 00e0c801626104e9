// Thousands of random user actions on Form1, each followed by a tick. After every action and every
// tick the window must agree with a model kept here: the segments, both fields of the selectors,
// the polarity, both lists, and the output box, whose code is worked out from the model with a
// reference of its own rather than with the program's logic.
//
// The seed is fixed so that a failure can be replayed; SEGCODE_SOAK_SEED picks another one and
// SEGCODE_SOAK_STEPS another length.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

#include "form1.h"
#include "window_driver.h"

namespace segcode {
namespace {

constexpr std::uint32_t kDefaultSeed = 7345129;
constexpr int kDefaultSteps = 3000;
constexpr std::size_t kHistoryKept = 30;
// Appending stops once a field would hold more than this: well past the long texts, short of the
// 32767 characters a line edit takes at most (so the model never guesses where a text is cut),
// and cheap to lay out again on every key.
constexpr qsizetype kAppendLimit = 4000;

const QStringList kCharacters{"0", "1", "2", "3", "4", "5", "6", "7",
                              "8", "9", "A", "B", "C", "D", "E", "F"};
const QStringList kOrders{"dp-a", "a-dp"};
// Segments a to g of each character in kCharacters, as printed on the digit.
const QStringList kShapes{"abcdef", "bc",    "abdeg",   "abcdg",  "bcfg",   "acdfg",
                          "acdefg", "abc",   "abcdefg", "abcdfg", "abcefg", "cdefg",
                          "adef",   "bcdeg", "adefg",   "aefg"};
const QString kWelcome = QStringLiteral("Brantovel欢迎您的使用！网站:");

using Lit = std::array<bool, kSegmentCount>;

Lit shapeOf(qsizetype character) {
  Lit lit{};
  for (const QChar segment : kShapes[character]) {
    lit[static_cast<std::size_t>(segment.unicode() - 'a')] = true;
  }
  return lit;
}

// The reference: under "dp-a" segment i weighs 2^i, under "a-dp" 2^(7-i); common anode sends
// the complement.
std::uint8_t codeOf(const Lit& lit, bool dpIsHighBit, bool commonCathode) {
  unsigned code = 0;
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    if (lit[i]) {
      code |= 1U << (dpIsHighBit ? i : kSegmentCount - 1 - i);
    }
  }
  return static_cast<std::uint8_t>(commonCathode ? code : ~code);
}

QString commonOutputOf(bool commonCathode) {
  QStringList codes;
  for (qsizetype i = 0; i < kCharacters.size(); ++i) {
    codes << QString::asprintf("0x%02x", codeOf(shapeOf(i), true, commonCathode));
  }
  return (commonCathode ? QStringLiteral("共阴") : QStringLiteral("共阳")) +
         QStringLiteral("0-F dp-a ") + codes.join(',');
}

// Texts short enough to read in a failure report, with every character that is not printable
// ASCII written as a code.
QString shown(const QString& text) {
  constexpr qsizetype kShownLength = 40;
  QString out;
  for (const QChar c : text.left(kShownLength)) {
    if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
      out += QString::asprintf("\\u%04X", c.unicode());
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  if (text.size() > kShownLength) {
    out += QStringLiteral("...(%1 chars)").arg(text.size());
  }
  return '"' + out + '"';
}

QString litNames(const Lit& lit) {
  static const QStringList names{"a", "b", "c", "d", "e", "f", "g", "dp"};
  QStringList on;
  for (std::size_t i = 0; i < lit.size(); ++i) {
    if (lit[i]) {
      on << names[static_cast<qsizetype>(i)];
    }
  }
  return '[' + on.join(' ') + ']';
}

// What the window must show. The output follows the code only when the code changes against
// the last code written, and keeps whatever the user typed into it until then.
struct Model {
  Lit lit = shapeOf(0);
  QString character = QStringLiteral("0");
  QString order = QStringLiteral("dp-a");
  bool commonCathode = true;
  QString output;
  QString message = kWelcome;
  std::uint8_t lastShown = 0;

  void tick() {
    if (order != kOrders[0] && order != kOrders[1]) {
      return;
    }
    const std::uint8_t code = codeOf(lit, order == kOrders[0], commonCathode);
    if (code != lastShown) {
      lastShown = code;
      output = QString::asprintf("0x%02X", code);
    }
  }
};

// Pieces of text a user can type: every character is accepted by a line edit as typed input.
const QStringList kTypable{
    // The items themselves and their near misses.
    "0", "5", "8", "A", "B", "F", "dp-a", "a-dp", "a", "f", "10", "0x3F", "dp", "a-", "-dp", "DP-A",
    "A-DP", "dp-a ", " a-dp", "dp_a", "d p-a", "dp-a-dp",
    // Look-alikes from other scripts, CJK, right-to-left and full-width forms.
    "０", "Ａ", "ｄｐ－ａ", "dp‐a", "а-dp", "共阴", "排列顺序", "点击区", "אב", "\u200F",
    // Emoji, one of them with a skin tone, a flag and a family joined by zero-width joiners.
    "😀", "👍🏽", "🇨🇳", "👨‍👩‍👧",
    // Combining marks, alone and on items.
    "e\u0301", "a\u0308\u0323", "\u0301", "dp-a\u0301", "5\u20DD"};

// Pieces only pasting brings in: control characters, NUL included.
const QString kNul(QChar(0));
const QStringList kControl{"\t", "\r",     "\n",       "\r\n",   "\x01",     "\x7f",       "\x1b",
                           kNul, "dp-a\t", "a-dp\r\n", "\tdp-a", "5" + kNul, "dp-a" + kNul};

class Random {
public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  // mt19937 is the same everywhere, the standard distributions are not: a seed must replay
  // the same run with any library.
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename List>
  const auto& pick(const List& list) {
    return list[below(static_cast<int>(list.size()))];
  }

  QString text(bool typable) {
    // The bare items come often, so that the order field holds an order much of the time.
    if (chance(35)) {
      return chance(50) ? pick(kOrders) : pick(kCharacters);
    }
    if (chance(5)) {
      return {};
    }
    // A long text typed key by key costs a new layout of the whole line per key, so it comes
    // less often than a long paste.
    const qsizetype length = chance(typable ? 2 : 6) ? 1000 + below(typable ? 200 : 3000) : 0;
    const int pieces = 1 + below(3);
    QString text;
    for (int i = 0; i < pieces || text.size() < length; ++i) {
      text += (!typable && chance(30)) ? pick(kControl) : pick(kTypable);
    }
    return text;
  }

private:
  std::mt19937 engine_;
};

// The offscreen platform can neither grab the keyboard nor raise a window, and says so each time
// a drop-down opens; thousands of those lines would bury a failure report.
QtMessageHandler passOn = nullptr;

void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
    return;
  }
  passOn(type, context, message);
}

std::uint32_t seedToUse() {
  bool ok = false;
  const uint seed = qEnvironmentVariable("SEGCODE_SOAK_SEED").toUInt(&ok);
  return ok ? seed : kDefaultSeed;
}

int stepsToRun() {
  bool ok = false;
  const int steps = qEnvironmentVariableIntValue("SEGCODE_SOAK_STEPS", &ok);
  return ok && steps > 0 ? steps : kDefaultSteps;
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void randomUserActions();

private:
  enum class Field : std::uint8_t { Character, Order, Output, Message };

  QLineEdit* lineEditOf(Field field) const;
  QString& modelOf(Field field);
  static QString nameOf(Field field);

  // The user actions; each one updates the model as the window must change.
  void clickSegment(Random& random);
  void chooseFromList(Random& random, bool characters);
  void arrowKey(Random& random, bool characters);
  void choosePolarity(Random& random);
  void enterText(Random& random, Field field, bool paste);
  void pressReturn(Field field);
  void clickCommonOutput();

  void focus(Field field) const;
  static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  static void keyText(const QString& text);
  void note(const QString& action);
  // Everything that differs between the window and the model, or an empty text.
  QString differences() const;

  std::unique_ptr<Form1> window_;
  std::unique_ptr<WindowDriver> driver_;
  Model model_;
  std::deque<QString> history_;
  int step_ = 0;
};

void SoakTest::initTestCase() { passOn = qInstallMessageHandler(dropPlatformNotes); }

void SoakTest::cleanupTestCase() { qInstallMessageHandler(passOn); }

void SoakTest::init() {
  window_ = std::make_unique<Form1>();
  driver_ = std::make_unique<WindowDriver>(*window_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  // Focus moves only in the active window, and leaving a field is one of the things to try.
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  model_ = Model{};
  history_.clear();
}

void SoakTest::cleanup() {
  driver_.reset();
  window_.reset();
}

QLineEdit* SoakTest::lineEditOf(Field field) const {
  switch (field) {
    case Field::Character:
      return driver_->characterBox()->lineEdit();
    case Field::Order:
      return driver_->orderBox()->lineEdit();
    case Field::Output:
      return driver_->output();
    case Field::Message:
      return driver_->message();
  }
  return nullptr;
}

QString& SoakTest::modelOf(Field field) {
  switch (field) {
    case Field::Character:
      return model_.character;
    case Field::Order:
      return model_.order;
    case Field::Output:
      return model_.output;
    case Field::Message:
      break;
  }
  return model_.message;
}

QString SoakTest::nameOf(Field field) {
  static const QStringList names{"Combo1", "Combo2", "Text1", "Text2"};
  return names[static_cast<qsizetype>(field)];
}

void SoakTest::note(const QString& action) {
  history_.push_back(QStringLiteral("step %1: %2").arg(step_).arg(action));
  if (history_.size() > kHistoryKept) {
    history_.pop_front();
  }
}

// Keys go to the widget with the focus, as real keys do: a click or a key may have moved it.
void SoakTest::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void SoakTest::keyText(const QString& text) {
  // One key per character; a character outside the BMP comes as one key with both halves.
  for (qsizetype i = 0; i < text.size(); ++i) {
    QWidget* target = QApplication::focusWidget();
    const QChar c = text[i];
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
      QTest::keyClick(target, c.toLatin1());
      continue;
    }
    const qsizetype length =
        c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length - 1;
  }
}

void SoakTest::focus(Field field) const {
  // A click into the field, as a user starts editing it; the click moves the focus.
  QLineEdit* edit = lineEditOf(field);
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
}

void SoakTest::clickSegment(Random& random) {
  const int index = random.below(static_cast<int>(kSegmentCount));
  Lit one{};
  one[static_cast<std::size_t>(index)] = true;
  note(QStringLiteral("click segment %1").arg(litNames(one)));
  driver_->clickSegment(static_cast<Segment>(index));
  model_.lit[static_cast<std::size_t>(index)] = !model_.lit[static_cast<std::size_t>(index)];
}

void SoakTest::chooseFromList(Random& random, bool characters) {
  const QStringList& items = characters ? kCharacters : kOrders;
  const int index = random.below(static_cast<int>(items.size()));
  note(QStringLiteral("choose %1 from the %2 list")
           .arg(shown(items[index]), characters ? "character" : "order"));
  driver_->chooseFromList(characters ? driver_->characterBox() : driver_->orderBox(), items[index]);
  if (characters) {
    model_.character = items[index];
    model_.lit = shapeOf(index);
  } else {
    model_.order = items[index];
  }
}

void SoakTest::arrowKey(Random& random, bool characters) {
  const bool down = random.chance(50);
  forms::ComboBox* box = characters ? driver_->characterBox() : driver_->orderBox();
  focus(characters ? Field::Character : Field::Order);
  // The arrow keys go on from the item the box holds as current, which typing does not move.
  const int from = box->currentIndex();
  note(QStringLiteral("%1 in %2 (current item %3)")
           .arg(down ? "Down" : "Up", characters ? "Combo1" : "Combo2")
           .arg(from));
  key(down ? Qt::Key_Down : Qt::Key_Up);
  const int to = from + (down ? 1 : -1);
  const QStringList& items = characters ? kCharacters : kOrders;
  if (to < 0 || to >= items.size()) {
    return;  // past either end nothing is chosen and the field keeps its text
  }
  if (characters) {
    model_.character = items[to];
    model_.lit = shapeOf(to);
  } else {
    model_.order = items[to];
  }
}

void SoakTest::choosePolarity(Random& random) {
  const bool cathode = random.chance(50);
  note(cathode ? QStringLiteral("click common cathode") : QStringLiteral("click common anode"));
  driver_->choosePolarity(cathode);
  model_.commonCathode = cathode;
}

// Types or pastes a random text into a field, replacing its text or after it. Typed texts stay
// within what key events carry; pasted ones may hold any character, control characters included.
void SoakTest::enterText(Random& random, Field field, bool paste) {
  const QString text = random.text(!paste);
  QString& content = modelOf(field);
  const bool append = random.chance(30) && content.size() + text.size() <= kAppendLimit;
  note(QStringLiteral("%1 %2 into %3%4")
           .arg(paste ? "paste" : "type", shown(text), nameOf(field),
                append ? " after its text" : ""));
  if (paste) {
    QGuiApplication::clipboard()->setText(text);
  }
  focus(field);
  if (append) {
    key(Qt::Key_End);
    content += text;
  } else {
    key(Qt::Key_A, Qt::ControlModifier);
    if (!paste) {
      key(Qt::Key_Delete);
    }
    content = text;
  }
  if (paste) {
    key(Qt::Key_V, Qt::ControlModifier);
  } else {
    keyText(text);
  }
}

void SoakTest::pressReturn(Field field) {
  note(QStringLiteral("Return in %1").arg(nameOf(field)));
  focus(field);
  key(Qt::Key_Return);
}

void SoakTest::clickCommonOutput() {
  note(QStringLiteral("click the common output button"));
  QTest::mouseClick(driver_->commonOutput(), Qt::LeftButton);
  model_.message = commonOutputOf(model_.commonCathode);
}

QString SoakTest::differences() const {
  QStringList found;
  const auto compare = [&found](const QString& what, const QString& actual,
                                const QString& expected) {
    if (actual != expected) {
      found << QStringLiteral("%1 is %2, expected %3").arg(what, shown(actual), shown(expected));
    }
  };

  Lit lit{};
  const SegmentFlags flags = driver_->litSegments();
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    lit[i] = flags[i] != 0;
  }
  compare(QStringLiteral("lit segments"), litNames(lit), litNames(model_.lit));
  compare(QStringLiteral("Combo1's field"), driver_->characterBox()->currentText(),
          model_.character);
  compare(QStringLiteral("Combo2's field"), driver_->orderBox()->currentText(), model_.order);
  compare(QStringLiteral("Text1"), driver_->output()->text(), model_.output);
  compare(QStringLiteral("Text2"), driver_->message()->text(), model_.message);

  const bool cathode = driver_->cathode()->isChecked();
  const bool anode = driver_->anode()->isChecked();
  if (cathode == anode) {
    found << (cathode ? QStringLiteral("both options are selected")
                      : QStringLiteral("neither option is selected"));
  } else if (cathode != model_.commonCathode) {
    found << QStringLiteral("common %1 selected, expected the other")
                 .arg(cathode ? "cathode" : "anode");
  }

  const auto items = [](const forms::ComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
      texts << box->itemText(i);
    }
    return texts.join(',');
  };
  compare(QStringLiteral("Combo1's list"), items(driver_->characterBox()), kCharacters.join(','));
  compare(QStringLiteral("Combo2's list"), items(driver_->orderBox()), kOrders.join(','));
  return found.join(QStringLiteral("\n  "));
}

void SoakTest::randomUserActions() {
  const std::uint32_t seed = seedToUse();
  const int steps = stepsToRun();
  qInfo("soak: seed %u, %d steps (SEGCODE_SOAK_SEED and SEGCODE_SOAK_STEPS replay another run)",
        seed, steps);
  Random random(seed);

  const auto check = [this, seed](const char* when) {
    const QString wrong = differences();
    if (wrong.isEmpty()) {
      return true;
    }
    QStringList report{QStringLiteral("seed %1 (replay with SEGCODE_SOAK_SEED=%1), step %2, %3:")
                           .arg(seed)
                           .arg(step_)
                           .arg(when),
                       QStringLiteral("  ") + wrong, QStringLiteral("last actions:")};
    for (const QString& action : history_) {
      report << QStringLiteral("  ") + action;
    }
    qCritical("%s", qPrintable(report.join('\n')));
    return false;
  };

  constexpr std::array kFields{Field::Character, Field::Order, Field::Output, Field::Message};
  for (step_ = 1; step_ <= steps; ++step_) {
    const int roll = random.below(100);
    if (roll < 24) {
      clickSegment(random);
    } else if (roll < 32) {
      chooseFromList(random, true);
    } else if (roll < 38) {
      arrowKey(random, true);
    } else if (roll < 46) {
      choosePolarity(random);
    } else if (roll < 52) {
      chooseFromList(random, false);
    } else if (roll < 55) {
      arrowKey(random, false);
    } else if (roll < 70) {
      enterText(random, random.pick(kFields), false);
    } else if (roll < 85) {
      enterText(random, random.pick(kFields), true);
    } else if (roll < 93) {
      pressReturn(random.pick(kFields));
    } else if (roll < 96) {
      clickCommonOutput();
    } else {
      note(QStringLiteral("nothing"));
    }
    // The output must not move before the tick.
    QVERIFY2(check("after the action"), "the window differs from the model");
    driver_->tick();
    model_.tick();
    QVERIFY2(check("after the tick"), "the window differs from the model");
  }
}

}  // namespace segcode

QTEST_MAIN(segcode::SoakTest)
#include "soak_test.moc"
