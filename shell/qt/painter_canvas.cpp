#include "shell/qt/painter_canvas.h"

#include <QFontMetrics>

namespace qf::shell::qt {

QRect ToQRect(const platform::Rect& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

platform::Rect FromQRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QString BookText(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

PainterCanvas::PainterCanvas(const PageFonts& fonts, const BitmapStore& bitmaps, QPainter* painter, const QRect& erase)
    : fonts_(fonts), bitmaps_(bitmaps), painter_(painter), erase_(erase) {
  if (painter_) painter_->setPen(Qt::black);
}

void PainterCanvas::SelectFont(platform::PageFont font) { font_ = font; }

platform::Size PainterCanvas::TextExtent(std::string_view text) {
  const QFontMetrics metrics(fonts_.Font(font_));
  return {metrics.horizontalAdvance(BookText(text)), metrics.height()};
}

void PainterCanvas::DrawTextLine(const platform::Rect& band, std::string_view text,
                                 platform::HorizontalAlign horizontal, platform::VerticalAlign vertical) {
  if (!painter_) return;
  int flags = Qt::TextSingleLine;  // no mnemonic flag: '&' is drawn as it stands
  switch (horizontal) {
    case platform::HorizontalAlign::Left: flags |= Qt::AlignLeft; break;
    case platform::HorizontalAlign::Centre: flags |= Qt::AlignHCenter; break;
    case platform::HorizontalAlign::Right: flags |= Qt::AlignRight; break;
  }
  flags |= vertical == platform::VerticalAlign::Top ? Qt::AlignTop : Qt::AlignVCenter;
  painter_->setFont(fonts_.Font(font_));
  painter_->save();
  painter_->setClipRect(ToQRect(band), Qt::IntersectClip);
  painter_->drawText(ToQRect(band), flags, BookText(text));
  painter_->restore();
}

void PainterCanvas::InvertRect(const platform::Rect& area) {
  if (!painter_) return;
  painter_->save();
  // White minus each pixel: the inverse, on every paint device the page is drawn to.
  painter_->setCompositionMode(QPainter::CompositionMode_Difference);
  painter_->fillRect(ToQRect(area), Qt::white);
  painter_->restore();
}

// On a dense screen the dense rendering lands pixel for pixel; on one between the two it
// is scaled down smoothly rather than the natural one blown up.
void PainterCanvas::DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) {
  if (!painter_) return;
  const qreal ratio = painter_->device() ? painter_->device()->devicePixelRatio() : 1;
  const QImage* image = bitmaps_.Image(bitmap, ratio);
  if (!image) return;
  painter_->save();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform);
  painter_->drawImage(QPoint(at.x, at.y), *image);
  painter_->restore();
}

void PainterCanvas::ErasePage() {
  if (painter_) painter_->fillRect(erase_, Qt::white);
}

}  // namespace qf::shell::qt
