#include "shell/qt/painter_canvas.h"

#include <QFontMetrics>
#include <QPaintEngine>

namespace qf::shell::qt {

QRect ToQRect(const platform::Rect& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

platform::Rect FromQRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QString BookText(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

PainterCanvas::PainterCanvas(const PageFonts& fonts, const BitmapStore& bitmaps, QPainter* painter, const QRect& erase)
    : fonts_(fonts), bitmaps_(bitmaps), painter_(painter), erase_(erase), drawn_(erase) {
  if (painter_) painter_->setPen(Qt::black);
}

void PainterCanvas::SelectFont(platform::PageFont font) { font_ = font; }

// The layout measures the prefixes of one text that end after each of its blanks, one
// after the other. Each is measured as the prefix before it plus the words that follow,
// so a line is shaped once rather than once per word. Exact as long as no pair of
// characters kerns across a blank: none does in the page faces or the default sans serif
// (every pair of Latin-1 characters measured at 13, 21 and 28 pixels).
platform::Size PainterCanvas::TextExtent(std::string_view text) {
  const QFont& font = fonts_.Font(font_);
  WordWidths& widths = fonts_.Widths(font_);
  const std::string_view last = last_.text;
  const bool extendsLast = !last.empty() && last.back() == ' ' && text.size() > last.size() &&
                           text.starts_with(last) && last_.font == font;
  const qreal width = extendsLast ? last_.width + widths.Width(font, text.substr(last.size()))
                                  : widths.Width(font, text);
  last_.font = font;
  last_.text.assign(text);
  last_.width = width;
  return {qRound(width), widths.LineHeight(font)};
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
  // Without Qt::TextDontClip, drawText clips a text that does not fit its band itself.
  painter_->drawText(ToQRect(band), flags, BookText(text));
  drawn_ |= ToQRect(band);
}

void PainterCanvas::InvertRect(const platform::Rect& area) {
  if (!painter_) return;
  painter_->save();
  // White minus each pixel: the inverse. Flipping the colour bits gives the same on the
  // opaque page and is far quicker where the paint engine can; elsewhere, the difference.
  const bool flips = painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
  painter_->setCompositionMode(flips ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_Difference);
  painter_->fillRect(ToQRect(area), Qt::white);
  painter_->restore();
  drawn_ |= ToQRect(area);
}

void PainterCanvas::DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) {
  if (!painter_) return;
  if (const QImage* image = bitmaps_.Image(bitmap)) {
    painter_->drawImage(QPoint(at.x, at.y), *image);
    drawn_ |= QRect(QPoint(at.x, at.y), image->size());
  }
}

// Only what was drawn since the last erase needs whitening again; at first that is all
// of it, as the widget may show anything.
void PainterCanvas::ErasePage() {
  if (painter_) painter_->fillRect(erase_ & drawn_, Qt::white);
  drawn_ = QRect();
}

}  // namespace qf::shell::qt
