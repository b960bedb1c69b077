#include "shell/qt/qt_bitmaps.h"

#include <QDir>
#include <QString>

namespace qf::shell::qt {
namespace {

constexpr int kApplicationIconId = 420;
constexpr int kHighDensity = 2;

}  // namespace

QString BitmapFile(int resourceId, qreal ratio) {
  // A negative id would name no file anyway; refuse it before building a path from it.
  if (resourceId < 0) return {};
  if (ratio <= 1) return QStringLiteral(":/qf/bitmaps/%1.png").arg(resourceId);
  return QStringLiteral(":/qf/bitmaps/%1@%2x.png").arg(resourceId).arg(kHighDensity);
}

QImage LoadBitmap(int resourceId) {
  if (resourceId < 0) return {};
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
  // Each size is named in the file's name ("420_48.png"): told its size, the icon reads
  // a file only when that size is asked for.
  for (const QString& name : folder.entryList(QDir::Files)) {
    if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".png"))) continue;
    bool number = false;
    const int side = QStringView(name).sliced(prefix.size(), name.size() - prefix.size() - 4).toInt(&number);
    if (number && side > 0) icon.addFile(folder.filePath(name), QSize(side, side));
  }
  return icon;
}

}  // namespace qf::shell::qt
