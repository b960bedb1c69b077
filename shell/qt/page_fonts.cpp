#include "shell/qt/page_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QResource>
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
    // The font database lets the last face registered under a family and style win, and
    // it reads the system's fonts only when first asked: read now, so that an Open Sans
    // installed on the machine, maybe another version, never stands in for the carried one.
    QFontDatabase::families();
    bool all = true;
    for (const char* face : {":/qf/fonts/OpenSans-Light.ttf", ":/qf/fonts/OpenSans-Bold.ttf"}) {
      // Carried uncompressed, a face is read where the program holds it rather than
      // copied onto the heap.
      const QResource resource(QString::fromLatin1(face));
      const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                  ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                            qsizetype(resource.size()))
                                  : resource.uncompressedData();
      all = QFontDatabase::addApplicationFontFromData(data) >= 0 && all;
    }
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

namespace qf::shell::qt {

WordWidths& PageFonts::Widths(platform::PageFont font) const {
  switch (font) {
    case platform::PageFont::Light: return widths[0];
    case platform::PageFont::Bold: return widths[1];
    case platform::PageFont::Window: break;
  }
  return widths[2];
}

ShapedWords& PageFonts::Shapes(platform::PageFont font) const {
  switch (font) {
    case platform::PageFont::Light: return shapes[0];
    case platform::PageFont::Bold: return shapes[1];
    case platform::PageFont::Window: break;
  }
  return shapes[2];
}

void WordWidths::Use(const QFont& font) {
  if (lineHeight_ != 0 && font == font_) return;
  font_ = font;
  lineHeight_ = QFontMetrics(font).height();
  index_.Clear();
}

qreal WordWidths::Width(const QFont& font, std::string_view text) {
  Use(font);
  if (text.size() <= kLongestWord)
    if (const uint32_t found = index_.Find(text); found != WordIndex::kNone) return widths_[found];
  const qreal width =
      QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(text.data(), qsizetype(text.size())));
  if (text.size() > kLongestWord) return width;
  if (!widths_) widths_ = std::make_unique_for_overwrite<qreal[]>(WordIndex::kMostWords);
  uint32_t number = index_.Add(text);
  if (number == WordIndex::kNone) {
    index_.Clear();
    number = index_.Add(text);
  }
  if (number != WordIndex::kNone) widths_[number] = width;
  return width;
}

int WordWidths::LineHeight(const QFont& font) {
  Use(font);
  return lineHeight_;
}

}  // namespace qf::shell::qt
