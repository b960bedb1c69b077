#include "shell/qt/control_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "shell/qt/painter_canvas.h"

namespace qf::shell::qt {

OwnerDrawnButton::OwnerDrawnButton(int id, bool bordered, const EventTarget& target, const PageFonts& fonts,
                                   BitmapStore& bitmaps, QWidget* parent)
    : QAbstractButton(parent), id_(id), bordered_(bordered), target_(target), fonts_(fonts), bitmaps_(bitmaps) {
  setFocusPolicy(Qt::StrongFocus);
  // It paints every pixel of itself: pressing it need not repaint the page behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void OwnerDrawnButton::Reuse(int id, bool bordered) {
  id_ = id;
  bordered_ = bordered;
  picture_ = -1;
  focusChosen_ = false;
  setDown(false);
}

// A picture button is drawn in its own coordinates and within itself as it stands: only
// a text button's border needs the reader's drawing moved and clipped.
void OwnerDrawnButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect inside = rect();
  if (bordered_) {
    // The one-pixel outline a pen draws, filled: stroking it costs more than the fills.
    painter.fillRect(inside, Qt::black);
    inside.adjust(1, 1, -1, -1);
    painter.fillRect(inside, Qt::white);
  } else if (!CoveredByPicture(painter)) {
    painter.fillRect(inside, Qt::white);
  }
  if (target_.events) {
    // The reader draws in the button's own coordinates, as if the border were not there.
    const QRect item(QPoint(0, 0), inside.size());
    if (bordered_) {
      painter.save();
      painter.translate(inside.topLeft());
      painter.setClipRect(item);
    }
    PainterCanvas canvas(fonts_, bitmaps_, &painter, item);
    target_.events->OnDrawItem(id_, canvas, FromQRect(item));
    if (bordered_) painter.restore();
  }
  if (hasFocus()) DrawFocusRing(painter, inside);
}

// The reader draws a picture button's picture from its top-left corner: one that is
// opaque and as large as the button leaves nothing of the white under it. Only at whole
// device pixels per pixel, where it lands pixel for pixel.
bool OwnerDrawnButton::CoveredByPicture(const QPainter& painter) const {
  if (picture_ < 0 || bordered_ || !target_.events || !painter.device()) return false;
  const qreal ratio = painter.device()->devicePixelRatio();
  if (ratio != 1 && ratio != 2) return false;
  const platform::BitmapHandle bitmap = bitmaps_.LoadBitmap(picture_);
  if (!bitmap) return false;
  const QImage* image = bitmaps_.Image(bitmap, ratio);
  const bool covers = image && !image->hasAlphaChannel() && image->devicePixelRatio() == ratio &&
                      QRect(QPoint(0, 0), image->size() / ratio).contains(rect());
  bitmaps_.FreeBitmap(bitmap);
  return covers;
}

// A dotted ring just inside the button, over the caption's margin or the picture's edge,
// in the colour that stands out from what lies under it.
void OwnerDrawnButton::DrawFocusRing(QPainter& painter, const QRect& inside) {
  const QRect ring = inside.adjusted(1, 1, -2, -2);
  if (ring.width() < 2 || ring.height() < 2) return;
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(ring);
}

void OwnerDrawnButton::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  focusChosen_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                 reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
  QAbstractButton::focusInEvent(event);
}

void OwnerDrawnButton::focusOutEvent(QFocusEvent* event) {
  focusChosen_ = false;
  QAbstractButton::focusOutEvent(event);
}

PageEditBox::PageEditBox(int id, const EventTarget& target, QWidget* parent)
    : QLineEdit(parent), id_(id), target_(target) {}

void PageEditBox::Reuse(int id) {
  id_ = id;
  setText(QString());  // also forgets what undo would bring back
  setEnabled(true);
}

bool PageEditBox::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress && target_.events) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const platform::Key readerKey = ReaderKey(key->key());
    if (readerKey == platform::Key::Tab || readerKey == platform::Key::Enter || readerKey == platform::Key::Up ||
        readerKey == platform::Key::Down) {
      // Taking the key may rebuild the page and so destroy this very box.
      QPointer<PageEditBox> alive(this);
      if (target_.events->OnEditKey(id_, readerKey)) {
        event->accept();
        return true;
      }
      if (!alive) return true;
    }
  }
  return QLineEdit::event(event);
}

}  // namespace qf::shell::qt
