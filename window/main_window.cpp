// Layout and handlers of the main window. The display is the model: a segment is lit only in the
// fill colour of its control, so clicks and character choices change colours, and the refresh
// reads them back on the next tick.
#include "main_window.h"

#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include "character_tables.h"
#include "segment_colours.h"
#include "twips.h"

namespace segcode {
namespace {

constexpr int kClientWidthTwips = 6780;
constexpr int kClientHeightTwips = 3045;
constexpr int kRefreshIntervalMs = 100;
// The boxes were laid out for a small dialog font; at this size every caption and both order
// texts fit their fixed boxes.
constexpr int kFontPixelSize = 10;

constexpr char kCaption[] = "Kelmora  qel专版";
constexpr char kWelcome[] = "Brantovel欢迎您的使用！网站:";
constexpr char kInitialCharacter[] = "0";

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

// Where each segment sits on the digit, by segment index, as the reference drawing letters them.
constexpr std::array<const char*, kSegmentCount> kSegmentPlaces{
    "top",        "upper right", "lower right", "bottom",
    "lower left", "upper left",  "middle",      "the decimal point at the lower right"};

// For assistive technology, which cannot see the drawing or the line's place under the window.
constexpr char kPictureName[] = "reference drawing";
constexpr char kMessageLineName[] = "message line";

// The digit inside its frame: a, b, c, d, e, f, g, dp, by segment index.
constexpr std::array<TwipsRect, kSegmentCount> kSegmentRects{{
    {600, 360, 735, 135},
    {1320, 480, 135, 735},
    {1320, 1320, 135, 735},
    {600, 2040, 735, 135},
    {480, 1320, 135, 735},
    {480, 480, 135, 735},
    {600, 1200, 735, 135},
    {1560, 2160, 135, 135},
}};

template <typename Widget, typename... Args>
Widget* makeControl(QWidget* parent, const char* name, TwipsRect at, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(forms::twipsRect(at.left, at.top, at.width, at.height));
  return widget;
}

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString segmentName(std::size_t index) {
  return fromUtf8(SegmentName(static_cast<Segment>(index)));
}

// What the drawing shows: "A seven-segment digit, lettered: A top, B upper right, ...".
QString pictureDescription() {
  QStringList letters;
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    letters << segmentName(i).toUpper() + QLatin1Char(' ') + QLatin1String(kSegmentPlaces[i]);
  }
  return QStringLiteral("A seven-segment digit, lettered: ") + letters.join(QStringLiteral(", "));
}

// Qt leaves the caret after a new text, which scrolls a long line to its end; the user must see
// where the line starts, such as the heading of the common-output table.
void write(forms::TextBox* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
}

// The icon's small images come from the ICO, the larger ones, which desktops show at scale 2 and
// in their task switchers, from the PNGs of the same drawing.
QIcon windowIcon16To256() {
  QIcon icon(QStringLiteral(":/segcode.ico"));
  const QDir larger(QStringLiteral(":/icons"));
  for (const QString& name : larger.entryList(QDir::Files)) {
    icon.addFile(larger.filePath(name));
  }
  return icon;
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(windowIcon16To256());
  QFont smallFont = font();
  smallFont.setPixelSize(kFontPixelSize);
  setFont(smallFont);
  setFixedSize(forms::twipsSize(kClientWidthTwips, kClientHeightTwips));

  createControls();
  setTabOrderOfControls();
  Form_Load();
}

void Form1::createControls() {
  auto* picture1 = makeControl<forms::PictureBox>(this, "Picture1", {120, 120, 2175, 2535},
                                                  QPixmap(QStringLiteral(":/reference.jpg")),
                                                  QStringLiteral(":/reference@2x.jpg"));
  picture1->setAccessibleName(QString::fromLatin1(kPictureName));
  picture1->setAccessibleDescription(pictureDescription());
  auto* frame1 =
      makeControl<forms::Frame>(this, "Frame1", {2400, 120, 1935, 2535}, QStringLiteral("点击区"));
  auto* frame3 =
      makeControl<forms::Frame>(this, "Frame3", {4560, 1560, 2055, 1095}, QStringLiteral("输出"));
  text1_ = makeControl<forms::TextBox>(frame3, "Text1", {120, 240, 1815, 735});
  auto* frame4 =
      makeControl<forms::Frame>(this, "Frame4", {5640, 120, 975, 615}, QStringLiteral("常用字符"));
  combo1_ = makeControl<forms::ComboBox>(frame4, "Combo1", {120, 240, 735, 300});
  combo1_->setEditText(QString::fromLatin1(kInitialCharacter));
  auto* frame5 =
      makeControl<forms::Frame>(this, "Frame5", {5640, 840, 975, 615}, QStringLiteral("排列顺序"));
  combo2_ = makeControl<forms::ComboBox>(frame5, "Combo2", {120, 240, 735, 300});
  combo2_->setEditText(fromUtf8(kOrderDpA));
  auto* frame2 =
      makeControl<forms::Frame>(this, "Frame2", {4560, 120, 975, 975}, QStringLiteral("极性"));
  option2_ = makeControl<forms::OptionButton>(frame2, "Option2", {120, 600, 735, 255},
                                              QStringLiteral("共阳"));
  option1_ = makeControl<forms::OptionButton>(frame2, "Option1", {120, 240, 735, 255},
                                              QStringLiteral("共阴"));
  option1_->setChecked(true);

  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    const QString name = QStringLiteral("Label%1").arg(i + 1);
    auto* label = makeControl<forms::Label>(frame1, name.toLatin1().constData(), kSegmentRects[i]);
    label->setFillColour(kDarkColour);
    // To assistive technology a segment is a check box, checked while lit, which a click toggles.
    label->setCheckedFill(kLitColour);
    label->setAccessibleName(QStringLiteral("segment %1").arg(segmentName(i)));
    connect(label, &forms::Label::clicked, this, [this, label] { Label_Click(label); });
    segments_[i] = label;
  }

  command1_ = makeControl<forms::CommandButton>(this, "Command1", {4560, 1200, 975, 255},
                                                QStringLiteral("常用输出"));
  text2_ = makeControl<forms::TextBox>(this, "Text2", {120, 2760, 6495, 270});
  text2_->setAccessibleName(QString::fromLatin1(kMessageLineName));

  auto* timer1 = new forms::Timer(kRefreshIntervalMs, true, frame1);
  timer1->setObjectName(QStringLiteral("Timer1"));

  connect(combo1_, &forms::ComboBox::clicked, this, &Form1::Combo1_Click);
  connect(command1_, &forms::CommandButton::clicked, this, &Form1::Command1_Click);
  connect(timer1, &forms::Timer::tick, this, &Form1::Timer1_Timer);
}

void Form1::setTabOrderOfControls() {
  // Only the controls that take the keyboard appear; frames, segments and the picture do not.
  const std::array<QWidget*, 7> order{text1_,   combo1_,   combo2_, option2_,
                                      option1_, command1_, text2_};
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

void Form1::Form_Load() {
  for (const std::string_view character : CharacterList()) {
    combo1_->appendItem(fromUtf8(character));
  }
  for (const std::string_view order : kOrderTexts) {
    combo2_->appendItem(fromUtf8(order));
  }
  if (const auto pattern = PatternForCharacter(kInitialCharacter);
      pattern && combo1_->currentText() == QString::fromLatin1(kInitialCharacter)) {
    showPattern(*pattern);
  }
  write(text2_, QString::fromUtf8(kWelcome));
}

void Form1::Label_Click(forms::Label* label) {
  label->setFillColour(label->fillColour() == kLitColour ? kDarkColour : kLitColour);
}

void Form1::Combo1_Click() {
  if (const auto pattern = PatternForCharacter(combo1_->currentText().toStdString())) {
    showPattern(*pattern);
  }
}

void Form1::Command1_Click() {
  const Polarity polarity = option1_->isChecked() ? Polarity::CommonCathode : Polarity::CommonAnode;
  write(text2_, fromUtf8(CommonOutputText(polarity)));
}

void Form1::Timer1_Timer() {
  SegmentFlags flags{};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    flags[i] = segments_[i]->fillColour() == kLitColour ? 1 : 0;
  }
  if (const auto text = calculator_.Refresh(flags, combo2_->utf8Text(), option1_->isChecked())) {
    write(text1_, fromUtf8(*text));
  }
}

void Form1::showPattern(const SegmentFlags& pattern) {
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    segments_[i]->setFillColour(pattern[i] != 0 ? kLitColour : kDarkColour);
  }
}

}  // namespace segcode
