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
  focusChosen_ = false;
  setDown(false);
}

void OwnerDrawnButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QRect inside = rect();
  if (bordered_) {
    painter.setPen(Qt::black);
    painter.drawRect(inside.adjusted(0, 0, -1, -1));
    inside.adjust(1, 1, -1, -1);
  }
  if (target_.events) {
    // The reader draws in the button's own coordinates, as if the border were not there.
    painter.save();
    painter.translate(inside.topLeft());
    const QRect item(QPoint(0, 0), inside.size());
    painter.setClipRect(item);
    PainterCanvas canvas(fonts_, bitmaps_, &painter, item);
    target_.events->OnDrawItem(id_, canvas, FromQRect(item));
    painter.restore();
  }
  if (hasFocus()) DrawFocusRing(painter, inside);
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
