// segcode-assets OUTDIR: writes the reference picture and the icons that the program ships.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QString>
#include <cstdio>
#include <exception>
#include <vector>

#include "ico_writer.h"
#include "icon_picture.h"
#include "reference_picture.h"

namespace {

using segcode::assets::DrawIcon;
using segcode::assets::IcoImage;

// Sizes of the freedesktop hicolor icons, and of the pictures inside the Windows icon.
constexpr int kPngSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int kIcoSizes[] = {16, 32, 48};
constexpr int kIcoDepths[] = {4, 8, 32};
constexpr int kJpegQuality = 90;

bool Fail(const QString& message) {
  std::fprintf(stderr, "segcode-assets: %s\n", qPrintable(message));
  return false;
}

bool SaveImage(const QImage& image, const QString& path, const char* format) {
  QImageWriter writer(path, format);
  if (QByteArray(format) == "jpg") {
    // Baseline, not progressive, with the standard Huffman tables: every choice fixed.
    writer.setQuality(kJpegQuality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
  }
  if (!writer.write(image)) {
    return Fail(path + ": " + writer.errorString());
  }
  return true;
}

bool SaveBytes(const QByteArray& bytes, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    return Fail(path + ": " + file.errorString());
  }
  return true;
}

bool WriteAll(const QDir& out) {
  if (!out.mkpath("icons")) {
    return Fail(out.filePath("icons") + ": cannot create the folder");
  }
  // The 2x picture is for screens with two device pixels to a pixel (and is scaled down from
  // there for the fractional ratios between); the window shows it only there.
  if (!SaveImage(segcode::assets::DrawReference(1), out.filePath("reference.jpg"), "jpg") ||
      !SaveImage(segcode::assets::DrawReference(2), out.filePath("reference@2x.jpg"), "jpg")) {
    return false;
  }
  for (const int size : kPngSizes) {
    const QString name = QString("icons/segcode-%1.png").arg(size);
    if (!SaveImage(DrawIcon(size), out.filePath(name), "png")) {
      return false;
    }
  }
  std::vector<IcoImage> images;
  for (const int size : kIcoSizes) {
    const QImage picture = DrawIcon(size);
    for (const int depth : kIcoDepths) {
      images.push_back({picture, depth});
    }
  }
  return SaveBytes(segcode::assets::EncodeIco(images), out.filePath("segcode.ico"));
}

}  // namespace

int main(int argc, char* argv[]) {
  // Only for the image format plugins: nothing here needs a display.
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: segcode-assets OUTDIR\n");
    return 2;
  }
  try {
    return WriteAll(QDir(args.at(1))) ? 0 : 1;
  } catch (const std::exception& error) {
    Fail(error.what());
    return 1;
  }
}
