/*
 * Registers each .ttf file in a folder with the application's font database and counts how many
 * registered.
 */
#include "tools/render_bitmaps/fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace qf::tools {

int LoadFonts(const QString& folder) {
  QDir dir(folder);
  int loaded = 0;
  for (const QString& name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
    if (QFontDatabase::addApplicationFont(dir.filePath(name)) >= 0) ++loaded;
  }
  return loaded;
}

}  // namespace qf::tools
