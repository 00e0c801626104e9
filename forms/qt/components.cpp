// Making each kind of control on Qt.
#include "components.h"

#include <QPixmap>

namespace forms {
namespace {

// The picture at twice the size, named as Qt names such images: "reference@2x.jpg" beside
// "reference.jpg". The picture box falls back to the 1x picture when there is none.
QString sharperName(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name + QStringLiteral("@2x")
                 : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

}  // namespace

PictureBox* create(std::type_identity<PictureBox>, Container& container, std::string_view picture) {
  const QString name = QStringLiteral(":/") + toQString(picture);
  return new PictureBox(QPixmap(name), sharperName(name), container.containerWindow());
}

Frame* create(std::type_identity<Frame>, Container& container, std::string_view caption) {
  return new Frame(toQString(caption), container);
}

TextBox* create(std::type_identity<TextBox>, Container& container, std::string_view text) {
  auto* box = new TextBox(container.containerWindow());
  if (!text.empty()) {
    box->setUtf8Text(text);
  }
  return box;
}

ComboBox* create(std::type_identity<ComboBox>, Container& container, std::string_view text) {
  auto* box = new ComboBox(container.containerWindow());
  box->setEditText(toQString(text));
  return box;
}

OptionButton* create(std::type_identity<OptionButton>, Container& container,
                     std::string_view caption) {
  return new OptionButton(toQString(caption), container.containerWindow());
}

Label* create(std::type_identity<Label>, Container& container, std::string_view /*text*/) {
  return new Label(container.containerWindow());
}

CommandButton* create(std::type_identity<CommandButton>, Container& container,
                      std::string_view caption) {
  return new CommandButton(toQString(caption), container.containerWindow());
}

}  // namespace forms
