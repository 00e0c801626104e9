// segcode-floor: the same window as segcode built from stock Qt widgets alone, with a timer that
// does nothing. Whatever it costs to start, to hold in memory and to sit idle is what any Qt
// window with these controls costs; bench/cost.sh sets segcode against it.
//
// Geometry, captions, font, picture, icon and list items follow segcode's window one for one, so
// that any difference in cost comes from segcode's own code and not from a different window.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

template <typename Widget, typename... Args>
Widget* place(QWidget* parent, int x, int y, int width, int height, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setGeometry(x, y, width, height);
  return widget;
}

QComboBox* editableCombo(QWidget* parent, const QStringList& items) {
  auto* combo = place<QComboBox>(parent, 8, 16, 49, 20);
  combo->setEditable(true);
  // The first item becomes current, so the field shows it, as segcode's does at start.
  combo->addItems(items);
  return combo;
}

// A segment: a bordered rectangle filled with red when lit or the button face when dark.
void segment(QWidget* parent, int x, int y, int width, int height, bool lit) {
  auto* frame = place<QFrame>(parent, x, y, width, height);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(1);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, lit ? QColor(255, 0, 0) : palette.color(QPalette::Button));
  frame->setPalette(palette);
  frame->setAutoFillBackground(true);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("segcode-floor"));
  QApplication::setDesktopFileName(QStringLiteral("segcode-floor"));

  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint);
  window.setWindowTitle(QStringLiteral("Kelmora  qel专版"));
  QIcon icon(QStringLiteral(":/segcode.ico"));
  for (const int size : {64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/segcode-%1.png").arg(size));
  }
  window.setWindowIcon(icon);
  QFont font = window.font();
  font.setPixelSize(10);
  window.setFont(font);
  window.setFixedSize(452, 203);

  auto* picture = place<QLabel>(&window, 8, 8, 145, 169);
  picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picture->setLineWidth(2);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setPixmap(QPixmap(QStringLiteral(":/reference.jpg")));

  auto* digit = place<QGroupBox>(&window, 160, 8, 129, 169, QStringLiteral("点击区"));
  auto* output = place<QGroupBox>(&window, 304, 104, 137, 73, QStringLiteral("输出"));
  place<QLineEdit>(output, 8, 16, 121, 49);
  auto* characters = place<QGroupBox>(&window, 376, 8, 65, 41, QStringLiteral("常用字符"));
  editableCombo(characters,
                {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"});
  auto* order = place<QGroupBox>(&window, 376, 56, 65, 41, QStringLiteral("排列顺序"));
  editableCombo(order, {"dp-a", "a-dp"});
  auto* polarity = place<QGroupBox>(&window, 304, 8, 65, 65, QStringLiteral("极性"));
  place<QRadioButton>(polarity, 8, 40, 49, 17, QStringLiteral("共阳"));
  place<QRadioButton>(polarity, 8, 16, 49, 17, QStringLiteral("共阴"))->setChecked(true);

  // Segments a to g and the point, lit as the character "0" is at start.
  segment(digit, 40, 24, 49, 9, true);
  segment(digit, 88, 32, 9, 49, true);
  segment(digit, 88, 88, 9, 49, true);
  segment(digit, 40, 136, 49, 9, true);
  segment(digit, 32, 88, 9, 49, true);
  segment(digit, 32, 32, 9, 49, true);
  segment(digit, 40, 80, 49, 9, false);
  segment(digit, 104, 144, 9, 9, false);

  place<QPushButton>(&window, 304, 80, 65, 17, QStringLiteral("常用输出"));
  place<QLineEdit>(&window, 8, 184, 433, 18)
      ->setText(QStringLiteral("Brantovel欢迎您的使用！网站:"));

  // Wakes the event loop as often as segcode's refresh does, and does nothing.
  QTimer idle;
  idle.setInterval(100);
  QObject::connect(&idle, &QTimer::timeout, [] {});
  idle.start();

  window.show();
  return QApplication::exec();
}
