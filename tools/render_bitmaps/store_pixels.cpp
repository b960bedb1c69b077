#include "tools/render_bitmaps/store_pixels.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include "resources/pixel_header.h"

namespace qf::tools {

bool StorePixels(const QString& pngFolder, const QString& outFolder, const QStringList& pngNames, QString* error) {
  if (!QDir().mkpath(outFolder)) {
    *error = outFolder + QStringLiteral(": cannot make the folder");
    return false;
  }
  for (const QString& name : pngNames) {
    const QString from = QDir(pngFolder).filePath(name);
    QImage image(from);
    // With an alpha channel, premultiplied: the form a pixmap and the painter convert
    // such an image to anyway, so that an icon takes the stored pixels as they are.
    if (image.format() == QImage::Format_ARGB32) image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.depth() != 32 || image.bytesPerLine() != qsizetype(image.width()) * 4) {
      *error = from + QStringLiteral(": not a PNG of 32-bit pixels");
      return false;
    }
    resources::PixelHeader header;
    header.width = uint32_t(image.width());
    header.height = uint32_t(image.height());
    header.format = uint32_t(image.format());
    QString stem = name;
    stem.chop(4);  // ".png"
    QFile out(QDir(outFolder).filePath(stem + QStringLiteral(".px")));
    const qint64 bytes = image.sizeInBytes();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(reinterpret_cast<const char*>(&header), sizeof header) != qint64(sizeof header) ||
        out.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes) {
      *error = out.fileName() + QStringLiteral(": cannot write");
      return false;
    }
  }
  return true;
}

}  // namespace qf::tools
