#include "shell/qt/page_fonts.h"

#include <QFontDatabase>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace qf::shell::qt {
namespace {

const QString kFamily = QStringLiteral("Open Sans");

QFont PageFace(QFont::Weight weight, const QString& style, int height) {
  QFont font(kFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(weight);
  font.setStyleName(style);
  font.setPixelSize(std::max(1, height));
  return font;
}

}  // namespace

bool LoadPageFaces() {
  static const bool loaded = [] {
    bool all = true;
    for (const char* face : {":/qf/fonts/OpenSans-Light.ttf", ":/qf/fonts/OpenSans-Bold.ttf"})
      all = QFontDatabase::addApplicationFont(QString::fromLatin1(face)) >= 0 && all;
    return all;
  }();
  return loaded;
}

void PageFonts::SetPageHeight(int height) {
  LoadPageFaces();
  // A request written the Windows way is negative for the same character height.
  height = std::abs(height);
  light = PageFace(QFont::Light, QStringLiteral("Light"), height);
  bold = PageFace(QFont::Bold, QStringLiteral("Bold"), height);
}

const QFont& PageFonts::Font(platform::PageFont font) const {
  switch (font) {
    case platform::PageFont::Light: return light;
    case platform::PageFont::Bold: return bold;
    case platform::PageFont::Window: break;
  }
  return window;
}

}  // namespace qf::shell::qt
