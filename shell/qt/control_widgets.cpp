#include "shell/qt/control_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "shell/qt/keyboard_controls.h"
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
  // Just inside the button, over the caption's margin or the picture's edge.
  if (hasFocus()) DrawFocusRing(painter, inside.adjusted(1, 1, -2, -2));
}

void OwnerDrawnButton::keyPressEvent(QKeyEvent* event) {
  if (!EnterPresses(this, event)) QAbstractButton::keyPressEvent(event);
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

// On the button's face, inside its frame.
void PagePushButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  DrawFocusRing(painter, rect().adjusted(2, 2, -3, -3));
}

void PagePushButton::keyPressEvent(QKeyEvent* event) {
  if (!EnterPresses(this, event)) QPushButton::keyPressEvent(event);
}

// A square about as tall as the caption's capitals, at the left, standing in the middle.
QRect PageCheckBox::BoxRect() const {
  const int side = std::max(9, QFontMetrics(font()).capHeight() + 2);
  return {3, (height() - side) / 2, side, side};
}

void PageCheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor ink = isEnabled() ? Qt::black : Qt::darkGray;
  const QRect box = BoxRect();
  painter.fillRect(box, ink);
  painter.fillRect(box.adjusted(1, 1, -1, -1), isDown() ? QColor(0xd8, 0xd8, 0xd8) : QColor(Qt::white));
  if (isChecked()) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, std::max(2.0, box.width() / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF in = QRectF(box).adjusted(2, 2, -2, -2);
    const QPointF tick[] = {{in.left() + in.width() * 0.15, in.top() + in.height() * 0.55},
                            {in.left() + in.width() * 0.42, in.top() + in.height() * 0.82},
                            {in.left() + in.width() * 0.88, in.top() + in.height() * 0.18}};
    painter.drawPolyline(tick, 3);
    painter.restore();
  }
  painter.setPen(ink);
  painter.setFont(font());
  const int gap = box.width() / 2;
  painter.drawText(rect().adjusted(box.right() + 1 + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
  // Round the box and its caption.
  if (hasFocus()) DrawFocusRing(painter, rect().adjusted(0, 0, -1, -1));
}

void PageCheckBox::keyPressEvent(QKeyEvent* event) {
  if (!EnterPresses(this, event)) QCheckBox::keyPressEvent(event);
}

PageEditBox::PageEditBox(int id, const EventTarget& target, QWidget* parent)
    : QLineEdit(parent), id_(id), target_(target) {}

void PageEditBox::Reuse(int id) {
  id_ = id;
  setText(QString());  // also forgets what undo would bring back
  setEnabled(true);
}

// Inside the frame, round the text.
void PageEditBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  DrawFocusRing(painter, rect().adjusted(2, 2, -3, -3));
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
