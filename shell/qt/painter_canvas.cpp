#include "shell/qt/painter_canvas.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <cmath>

#include "shell/qt/device_pixels.h"

namespace qf::shell::qt {

QRect ToQRect(const platform::Rect& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

platform::Rect FromQRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QString BookText(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

PainterCanvas::PainterCanvas(const PageFonts& fonts, BitmapStore& bitmaps, QPainter* painter, const QRect& erase)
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
  // A glyph's ink may reach past its advance (an overhang, a hook below the line).
  const int reach = band.height();
  QRect ink = ToQRect(band).adjusted(-reach, -reach / 2, reach, reach / 2);
  const bool shaped = !shapeEveryLine_ && DrawShaped(ToQRect(band), text, horizontal, vertical, ink);
  Drew(shaped ? ink.adjusted(-2, -2, 2, 2) : ink);  // a shaped line's bounds with a margin to spare
  if (shaped) return;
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
}

namespace {

// A position as the toolkit keeps it, in 64ths of a pixel, cut towards zero (Qt 6.4.2; on
// another version tests/qt/toolkit_facts_test.cpp lists this to be measured again, and
// tests/qt/shaped_text_test.cpp compares the lines with the toolkit's pixel for pixel).
qreal Fixed(qreal x) { return qreal(int(x * 64)) / 64; }

bool WholePixelMove(const QPainter& painter) {
  const QTransform& move = painter.deviceTransform();
  return move.type() <= QTransform::TxTranslate && move.dx() == std::floor(move.dx()) &&
         move.dy() == std::floor(move.dy());
}

}  // namespace

// The line's glyphs from its words' shapes, placed where the toolkit's own single-line
// layout puts them: aligned by the line's advance inside the band, clipped to the band
// only when the text overflows it. On a scaled painter (a dense screen) the toolkit
// draws the line itself.
bool PainterCanvas::DrawShaped(const QRect& band, std::string_view text, platform::HorizontalAlign horizontal,
                               platform::VerticalAlign vertical, QRect& ink) {
  if (painter_->deviceTransform().type() > QTransform::TxTranslate) return false;
  ShapedWords& words = fonts_.Shapes(font_);
  ShapedWords::Line line;
  if (!words.ShapeLine(fonts_.Font(font_), text, line)) return false;
  const QRectF r(band);
  const qreal width = line.advance;
  const qreal yoff = vertical == platform::VerticalAlign::Top ? 0 : (r.height() - line.height) / 2;
  qreal xoff = 0;
  if (horizontal == platform::HorizontalAlign::Right) xoff = r.width() - width;
  if (horizontal == platform::HorizontalAlign::Centre) xoff = (r.width() - width) / 2;
  const QPointF origin(Fixed(r.x() + xoff), Fixed(r.y() + yoff));
  // The toolkit clips a line whose box overflows the band, as the page's lines do by a
  // fraction of a pixel. Where no glyph's ink reaches past the band that clip changes no
  // pixel, and setting one up costs more than most lines' drawing.
  const bool wholePixels = WholePixelMove(*painter_);
  if (wholePixels) ink = words.InkBounds(origin);
  // A line that falls outside what the paint may touch (below the window, on a page
  // longer than it) has no pixel to draw.
  const QTransform& move = painter_->deviceTransform();
  if (wholePixels && !ink.translated(int(move.dx()), int(move.dy())).intersects(Reachable())) return true;
  const bool clip = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, width, line.height)) &&
                    !(wholePixels && (ink.isEmpty() || band.contains(ink)));
  if (clip) {
    painter_->save();
    painter_->setClipRect(band, Qt::IntersectClip);
    ink &= band;
  }
  words.DrawLine(*painter_, origin);
  if (clip) painter_->restore();
  return true;
}

// Where the paint may touch the device, in the device's pixels: the paint's region, else
// the whole device. Fixed for the paint, so asked once; a clip of the painter's own is
// left out (it may be lifted again), and the painter's move is applied at each use.
const QRect& PainterCanvas::Reachable() {
  if (reachable_) return *reachable_;
  QRect reach;
  if (const QPaintEngine* engine = painter_->paintEngine(); engine && engine->paintDevice()) {
    const QRegion region = engine->systemClip();
    const QPaintDevice& device = *engine->paintDevice();
    reach = region.isEmpty() ? QRect(0, 0, device.width(), device.height()) : region.boundingRect();
  }
  return *(reachable_ = reach);
}

void PainterCanvas::InvertRect(const platform::Rect& area) {
  if (!painter_) return;
  Drew(ToQRect(area));
  if (InvertInPlace(*painter_, ToQRect(area))) return;
  painter_->save();
  // White minus each pixel: the inverse. Flipping the colour bits gives the same on the
  // opaque page and is far quicker where the paint engine can; elsewhere, the difference.
  const bool flips = painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
  painter_->setCompositionMode(flips ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_Difference);
  painter_->fillRect(ToQRect(area), Qt::white);
  painter_->restore();
}

// On a dense screen the dense rendering lands pixel for pixel; on one between the two it
// is scaled down smoothly rather than the natural one blown up. The hint changes only
// pictures drawn scaled, so it is set once for the paint rather than saved and restored
// (a copy of the painter's state) around each of a page's hundred small pictures.
void PainterCanvas::DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) {
  if (!painter_) return;
  if (ratio_ == 0) ratio_ = painter_->device() ? painter_->device()->devicePixelRatio() : 1;
  const QImage* image = bitmaps_.Image(bitmap, ratio_);
  if (!image) return;
  Drew(QRect(QPoint(at.x, at.y), image->size() / image->devicePixelRatio()));
  if (CopyInPlace(*painter_, QPoint(at.x, at.y), *image)) return;
  if (!painter_->testRenderHint(QPainter::SmoothPixmapTransform))
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
  painter_->drawImage(QPoint(at.x, at.y), *image);
}

// Only what was drawn since the last erase needs whitening again; at first that is all
// of it, as the widget may show anything.
void PainterCanvas::ErasePage() {
  if (painter_ && stale_) stale_->Whiten(*painter_, erase_);
  else if (painter_) painter_->fillRect(erase_ & drawn_, Qt::white);
  stale_ = nullptr;
  drawn_ = QRect();
}

void PainterCanvas::Drew(const QRect& area) {
  drawn_ |= area;
  if (record_) record_->Add(area);
}

}  // namespace qf::shell::qt
