#include "resources/qt_bitmaps.h"

#include <QDir>
#include <QString>

namespace qf::shell::qt {
namespace {

constexpr int kApplicationIconId = 420;

}  // namespace

QImage LoadBitmap(int resourceId) {
  // A negative id would name no file anyway; refuse it before building a path from it.
  if (resourceId < 0) return {};
  return QImage(QStringLiteral(":/qf/bitmaps/%1.png").arg(resourceId));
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
