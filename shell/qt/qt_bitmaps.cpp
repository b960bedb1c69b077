#include "shell/qt/qt_bitmaps.h"

#include <QDir>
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
  return QImage(BitmapFile(resourceId, 1));
}

QImage LoadBitmap(int resourceId, qreal ratio) {
  if (resourceId < 0 || ratio <= 1) return LoadBitmap(resourceId);
  QImage image(BitmapFile(resourceId, ratio));
  image.setDevicePixelRatio(kHighDensity);
  return image;
}

QIcon ApplicationIcon() {
  QIcon icon;
  const QString prefix = QStringLiteral("%1_").arg(kApplicationIconId);
  QDir folder(QStringLiteral(":/qf/bitmaps"));
  // Matched by hand: a name filter would compile a regular expression at every start.
  // Each size is named in the file's name ("420_48.png").
  for (const QString& name : folder.entryList(QDir::Files)) {
    if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".png"))) continue;
    bool number = false;
    const int side = QStringView(name).sliced(prefix.size(), name.size() - prefix.size() - 4).toInt(&number);
    if (!number || side <= 0) continue;
    // A file given to an icon is decoded there and then; the stored pixels are not.
    const QImage pixels = StoredPixels(name.chopped(4));
    if (pixels.size() == QSize(side, side)) icon.addPixmap(QPixmap::fromImage(pixels));
    else icon.addFile(folder.filePath(name), QSize(side, side));
  }
  return icon;
}

}  // namespace qf::shell::qt
