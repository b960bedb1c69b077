#include "shell/qt/qt_bitmaps.h"

#include <QDir>
#include <QString>

namespace qf::shell::qt {
namespace {

constexpr int kApplicationIconId = 420;
constexpr int kHighDensity = 2;

}  // namespace

QImage LoadBitmap(int resourceId) {
  // A negative id would name no file anyway; refuse it before building a path from it.
  if (resourceId < 0) return {};
  return QImage(QStringLiteral(":/qf/bitmaps/%1.png").arg(resourceId));
}

QImage LoadBitmap(int resourceId, qreal ratio) {
  if (resourceId < 0 || ratio <= 1) return LoadBitmap(resourceId);
  QImage image(QStringLiteral(":/qf/bitmaps/%1@%2x.png").arg(resourceId).arg(kHighDensity));
  image.setDevicePixelRatio(kHighDensity);
  return image;
}

QIcon ApplicationIcon() {
  QIcon icon;
  const QString prefix = QStringLiteral("%1_").arg(kApplicationIconId);
  QDir folder(QStringLiteral(":/qf/bitmaps"));
  // Matched by hand: a name filter would compile a regular expression at every start.
  for (const QString& name : folder.entryList(QDir::Files))
    if (name.startsWith(prefix) && name.endsWith(QLatin1String(".png"))) icon.addFile(folder.filePath(name));
  return icon;
}

}  // namespace qf::shell::qt
