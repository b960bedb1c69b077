#include "shell/qt/qt_bitmaps.h"

#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <cstdint>
#include <cstring>

#include "resources/pixel_header.h"

namespace qf::shell::qt {
namespace {

constexpr int kApplicationIconId = 420;
constexpr int kHighDensity = 2;
constexpr uint32_t kLargestSide = 4096;

bool IsStoredFormat(uint32_t format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

// Every file is a PNG: an image reader that may guess asks every image format plugin
// whether it reads the format, which loads them all (Qt SVG and libjpeg with them).
QImage DecodePng(const QString& file) {
  QImageReader reader(file, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

QString BitmapFile(int resourceId, qreal ratio) {
  // A negative id would name no file anyway; refuse it before building a path from it.
  if (resourceId < 0) return {};
  if (ratio <= 1) return QStringLiteral(":/qf/bitmaps/%1.png").arg(resourceId);
  return QStringLiteral(":/qf/bitmaps/%1@%2x.png").arg(resourceId).arg(kHighDensity);
}

// Checked against the resource's size before any pixel is looked at: the image never
// reaches past the bytes the program carries.
QImage StoredPixels(const QString& name) {
  const QResource resource(QStringLiteral(":/qf/pixels/%1.px").arg(name));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
  resources::PixelHeader header;
  if (resource.size() < qint64(sizeof header)) return {};
  std::memcpy(&header, resource.data(), sizeof header);
  if (header.magic != resources::PixelHeader::kMagic || header.width == 0 || header.height == 0 ||
      header.width > kLargestSide || header.height > kLargestSide || !IsStoredFormat(header.format))
    return {};
  const qsizetype bytesPerLine = qsizetype(header.width) * 4;
  if (resource.size() != qint64(sizeof header) + bytesPerLine * qint64(header.height)) return {};
  const uchar* bits = resource.data() + sizeof header;
  const QImage image(bits, int(header.width), int(header.height), bytesPerLine, QImage::Format(header.format));
  // 32-bit pixels are read a word at a time; rows that are not word-aligned get a copy.
  return reinterpret_cast<uintptr_t>(bits) % 4 == 0 ? image : image.copy();
}

QImage LoadBitmap(int resourceId) {
  if (resourceId < 0) return {};
  QImage stored = StoredPixels(QString::number(resourceId));
  if (!stored.isNull() && stored.format() == QImage::Format_RGB32) return stored;
  return DecodePng(BitmapFile(resourceId, 1));
}

QImage LoadBitmap(int resourceId, qreal ratio) {
  if (resourceId < 0 || ratio <= 1) return LoadBitmap(resourceId);
  QImage image = DecodePng(BitmapFile(resourceId, ratio));
  image.setDevicePixelRatio(kHighDensity);
  return image;
}

QIcon ApplicationIcon() {
  QIcon icon;
  // By the sizes the artwork list gives: listing the resource folder instead would read
  // the length of every file in it, mapping the pages of every picture the program
  // carries.
  for (const int side : {QF_ICON_SIDES}) {
    const QString name = QStringLiteral("%1_%2").arg(kApplicationIconId).arg(side);
    // A file given to an icon is decoded there and then; the stored pixels are not.
    const QImage pixels = StoredPixels(name);
    if (pixels.size() == QSize(side, side)) icon.addPixmap(QPixmap::fromImage(pixels));
    else icon.addFile(QStringLiteral(":/qf/bitmaps/%1.png").arg(name), QSize(side, side));
  }
  return icon;
}

}  // namespace qf::shell::qt
