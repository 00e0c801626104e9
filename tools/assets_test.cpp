// The committed icon and reference picture: their format, their pictures, and that the
// generator writes them again byte for byte.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

const QString kAssets = QStringLiteral(SEGCODE_ASSETS_DIR);
const QString kGenerator = QStringLiteral(SEGCODE_ASSETS_GENERATOR);

const QStringList kGeneratedFiles{
    "icons/segcode-128.png", "icons/segcode-16.png", "icons/segcode-256.png",
    "icons/segcode-32.png",  "icons/segcode-48.png", "icons/segcode-64.png",
    "reference.jpg",         "reference@2x.jpg",     "segcode.ico"};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

unsigned U8(const QByteArray& bytes, qsizetype at) { return static_cast<unsigned char>(bytes[at]); }
unsigned U16(const QByteArray& bytes, qsizetype at) {
  return U8(bytes, at) | U8(bytes, at + 1) << 8;
}
unsigned U32(const QByteArray& bytes, qsizetype at) {
  return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

struct DirectoryEntry {
  unsigned width;
  unsigned height;
  unsigned colours;
  unsigned reserved;
  unsigned planes;
  unsigned bits;
  unsigned bytes;
  unsigned offset;
};

unsigned RowBytes(unsigned width, unsigned bits) { return (width * bits + 31) / 32 * 4; }

TEST(AssetsIco, DirectoryAndHeadersDescribeNineImages) {
  const QByteArray ico = ReadAll(kAssets + "/segcode.ico");
  ASSERT_GE(ico.size(), 6);
  EXPECT_EQ(U16(ico, 0), 0U);  // reserved
  EXPECT_EQ(U16(ico, 2), 1U);  // an icon, not a cursor
  const unsigned count = U16(ico, 4);
  ASSERT_EQ(count, 9U);
  const unsigned imagesStart = 6 + 16 * count;
  ASSERT_GE(static_cast<unsigned>(ico.size()), imagesStart);

  std::set<std::pair<unsigned, unsigned>> seen;
  std::vector<std::pair<unsigned, unsigned>> spans;
  for (unsigned i = 0; i < count; ++i) {
    const qsizetype at = 6 + 16 * i;
    const DirectoryEntry e{U8(ico, at),      U8(ico, at + 1),  U8(ico, at + 2),  U8(ico, at + 3),
                           U16(ico, at + 4), U16(ico, at + 6), U32(ico, at + 8), U32(ico, at + 12)};
    SCOPED_TRACE(testing::Message()
                 << "entry " << i << ": " << e.width << " px, " << e.bits << " bpp");
    EXPECT_EQ(e.width, e.height);
    EXPECT_TRUE(seen.insert({e.width, e.bits}).second) << "size and depth twice";
    EXPECT_EQ(e.colours, e.bits == 4 ? 16U : 0U);
    EXPECT_EQ(e.reserved, 0U);
    EXPECT_EQ(e.planes, 1U);
    ASSERT_GE(e.offset, imagesStart);
    ASSERT_LE(static_cast<qint64>(e.offset) + e.bytes, ico.size());
    spans.emplace_back(e.offset, e.offset + e.bytes);

    // The image's own header must agree with its directory entry, its height counting the
    // colour bitmap and the AND mask, and its size must be exactly header, palette and bitmaps.
    ASSERT_GE(e.bytes, 40U);
    EXPECT_EQ(U32(ico, e.offset), 40U);
    EXPECT_EQ(U32(ico, e.offset + 4), e.width);
    EXPECT_EQ(U32(ico, e.offset + 8), 2 * e.height);
    EXPECT_EQ(U16(ico, e.offset + 12), 1U);
    EXPECT_EQ(U16(ico, e.offset + 14), e.bits);
    EXPECT_EQ(U32(ico, e.offset + 16), 0U) << "compressed";
    const unsigned palette = e.bits <= 8 ? 4U << e.bits : 0U;
    const unsigned bitmaps = (RowBytes(e.width, e.bits) + RowBytes(e.width, 1)) * e.height;
    EXPECT_EQ(U32(ico, e.offset + 20), bitmaps);
    EXPECT_EQ(e.bytes, 40 + palette + bitmaps);
  }
  const std::set<std::pair<unsigned, unsigned>> expected{
      {16, 4}, {16, 8}, {16, 32}, {32, 4}, {32, 8}, {32, 32}, {48, 4}, {48, 8}, {48, 32}};
  EXPECT_EQ(seen, expected);
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i) {
    EXPECT_LE(spans[i - 1].second, spans[i].first) << "images overlap";
  }
}

// Decodes every image with Qt's own ICO reader and holds it against the PNG of its size:
// the 32-bit ones must be the same pixels, the paletted ones the same mask with each colour
// of the picture mapped to one palette colour, the picture's main colours kept apart.
TEST(AssetsIco, EveryImageShowsTheIconPicture) {
  QImageReader reader(kAssets + "/segcode.ico");
  ASSERT_EQ(reader.imageCount(), 9) << qPrintable(reader.errorString());
  const QByteArray ico = ReadAll(kAssets + "/segcode.ico");
  for (int i = 0; i < 9; ++i) {
    const unsigned bits = U16(ico, 6 + 16 * i + 6);
    ASSERT_TRUE(reader.jumpToImage(i));
    // Qt's reader hands out premultiplied pixels, so the 32-bit images are compared that way:
    // turning them back to straight alpha would round some edge pixels off by one.
    const QImage::Format format =
        bits == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
    const QImage decoded = reader.read().convertToFormat(format);
    ASSERT_FALSE(decoded.isNull()) << i << ": " << qPrintable(reader.errorString());
    const QImage png = QImage(kAssets + QString("/icons/segcode-%1.png").arg(decoded.width()))
                           .convertToFormat(format);
    ASSERT_EQ(png.size(), decoded.size()) << i;
    SCOPED_TRACE(testing::Message() << decoded.width() << " px, " << bits << " bpp");

    std::map<QRgb, QRgb> mapped;
    std::map<QRgb, int> frequency;
    for (int y = 0; y < png.height(); ++y) {
      for (int x = 0; x < png.width(); ++x) {
        const QRgb want = reinterpret_cast<const QRgb*>(png.constScanLine(y))[x];
        const QRgb got = reinterpret_cast<const QRgb*>(decoded.constScanLine(y))[x];
        if (bits == 32) {
          ASSERT_EQ(got, want) << "at " << x << "," << y;
          continue;
        }
        ASSERT_EQ(qAlpha(got) >= 128, qAlpha(want) >= 128) << "mask at " << x << "," << y;
        if (qAlpha(want) < 128) {
          continue;
        }
        const auto [slot, fresh] = mapped.emplace(want, got);
        ASSERT_EQ(slot->second, got) << "one colour drawn two ways, at " << x << "," << y;
        ++frequency[want];
        if (bits == 8) {
          // No colour is farther from the 6 x 6 x 6 cube than half a step on every channel.
          const int dr = qRed(got) - qRed(want);
          const int dg = qGreen(got) - qGreen(want);
          const int db = qBlue(got) - qBlue(want);
          EXPECT_LE(dr * dr + dg * dg + db * db, 3 * 26 * 26) << "at " << x << "," << y;
        }
      }
    }
    if (bits == 32) {
      continue;
    }
    // Background, dark bars and lit bars must still be told apart, even in 16 colours.
    std::vector<std::pair<int, QRgb>> byFrequency;
    byFrequency.reserve(frequency.size());
    for (const auto& [colour, n] : frequency) {
      byFrequency.emplace_back(n, colour);
    }
    std::sort(byFrequency.rbegin(), byFrequency.rend());
    ASSERT_GE(byFrequency.size(), 3U);
    const std::set<QRgb> main{mapped[byFrequency[0].second], mapped[byFrequency[1].second],
                              mapped[byFrequency[2].second]};
    EXPECT_EQ(main.size(), 3U);
  }
}

TEST(AssetsPng, EverySizeIsSquareWithClearCornersAndAnOpaqueMiddle) {
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString name = QString("icons/segcode-%1.png").arg(size);
    QImage image(kAssets + "/" + name);
    ASSERT_FALSE(image.isNull()) << qPrintable(name);
    EXPECT_EQ(image.size(), QSize(size, size)) << qPrintable(name);
    EXPECT_TRUE(image.hasAlphaChannel()) << qPrintable(name);
    const int last = size - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
      EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << qPrintable(name);
    }
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << qPrintable(name);
  }
}

TEST(AssetsReference, JpegIsAWhitePictureOfTheRightSizeWithDarkDrawing) {
  const QImage image(kAssets + "/reference.jpg");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(140, 165));
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  int darkest = 255;
  for (int y = 0; y < grey.height(); ++y) {
    for (int x = 0; x < grey.width(); ++x) {
      darkest = std::min(darkest, qGray(grey.pixel(x, y)));
    }
  }
  EXPECT_LT(darkest, 40);
  for (const QPoint corner : {QPoint(0, 0), QPoint(139, 0), QPoint(0, 164)}) {
    EXPECT_GE(qGray(grey.pixel(corner)), 245);
  }
}

// The 2x picture is the same drawing at twice the size: each 2 x 2 block of it, averaged, is
// close to the pixel of the 1x picture it stands for. Both are JPEGs, so not exactly equal; a
// drawing moved by one pixel or drawn at another size is far off.
TEST(AssetsReference, TwiceTheSizePictureIsTheSameDrawing) {
  const QImage one = QImage(kAssets + "/reference.jpg").convertToFormat(QImage::Format_Grayscale8);
  const QImage two =
      QImage(kAssets + "/reference@2x.jpg").convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(two.isNull());
  ASSERT_EQ(two.size(), one.size() * 2);
  const auto grey = [](const QImage& image, int x, int y) {
    return static_cast<int>(image.constScanLine(y)[x]);
  };
  double total = 0;
  int worst = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      const int block = (grey(two, 2 * x, 2 * y) + grey(two, 2 * x + 1, 2 * y) +
                         grey(two, 2 * x, 2 * y + 1) + grey(two, 2 * x + 1, 2 * y + 1) + 2) /
                        4;
      const int difference = std::abs(block - grey(one, x, y));
      total += difference;
      worst = std::max(worst, difference);
    }
  }
  const double mean = total / (one.width() * one.height());
  EXPECT_LT(mean, 3.0);
  EXPECT_LT(worst, 96);
}

QStringList FilesUnder(const QString& root) {
  QStringList files;
  QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    files << QDir(root).relativeFilePath(it.next());
  }
  files.sort();
  return files;
}

TEST(AssetsGenerator, WritesTheCommittedFilesAgainByteForByte) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  QProcess generator;
  generator.start(kGenerator, {out.path()});
  ASSERT_TRUE(generator.waitForFinished(60000)) << qPrintable(generator.errorString());
  ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
  ASSERT_EQ(FilesUnder(out.path()), kGeneratedFiles);
  for (const QString& name : kGeneratedFiles) {
    const QByteArray fresh = ReadAll(out.filePath(name));
    const QByteArray committed = ReadAll(kAssets + "/" + name);
    EXPECT_FALSE(committed.isEmpty()) << qPrintable(name) << " is not committed";
    EXPECT_TRUE(fresh == committed) << qPrintable(name) << " differs from the committed file; "
                                    << "regenerate it as tools/README.md says";
  }
}

}  // namespace
