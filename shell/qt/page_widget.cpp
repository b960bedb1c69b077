#include "shell/qt/page_widget.h"

#include <QAccessible>
#include <QBackingStore>
#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <utility>

#include "shell/qt/page_accessible.h"
#include "shell/qt/painter_canvas.h"

namespace qf::shell::qt {

PageWidget::PageWidget(const EventTarget& target, const PageFonts& fonts, BitmapStore& bitmaps,
                       QWidget* parent)
    : QWidget(parent), target_(target), fonts_(fonts), bitmaps_(bitmaps) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every paint whitens the page itself
  setFocusPolicy(Qt::NoFocus);             // keys go to the main window
  PageAccessible::Install();
  if (parent) parent->installEventFilter(this);  // to hear of what is put over the page
}

void PageWidget::SetText(const QString& text) {
  if (text == text_) return;
  const QString old = std::exchange(text_, text);
  QAccessibleTextUpdateEvent changed(this, 0, old, text_);
  QAccessible::updateAccessibility(&changed);
}

void PageWidget::SetHeading(const QString& heading) {
  if (heading == heading_) return;
  heading_ = heading;
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

QString PageWidget::name() const { return heading_.isEmpty() ? window()->windowTitle() : heading_; }

namespace {

// While the whole page is painted, what the reader does to the page's controls (made,
// shown, moved, focused) is painted in the same pass: Qt paints the children after the
// page. Left to Qt, each such change would also queue a repaint of its place, a second
// paint of the page and its controls with nothing new in it. So for the reader's part
// of a whole-page paint the page and its controls record no repaint, and the repaints
// queued for them (a shown widget queues one for itself) are dropped once it is over.
// A page that changed size meanwhile is painted again, as Qt would have. Two facts of Qt
// 6.4.2, measured by tests/qt/toolkit_facts_test.cpp: a widget shown or moved with its
// updates disabled still posts itself a QEvent::UpdateLater, and with those removed
// nothing is repainted; Qt::WA_UpdatesDisabled set and cleared directly records nothing
// meanwhile and queues no repaint (setUpdatesEnabled(true) would repaint the whole page).
class ControlsPaintedNow {
public:
  explicit ControlsPaintedNow(QWidget* page) : page_(page), size_(page->size()) { SetRecording(false); }
  ~ControlsPaintedNow() {
    SetRecording(true);
    QCoreApplication::removePostedEvents(page_, QEvent::UpdateLater);
    for (QObject* child : page_->children())
      if (child->isWidgetType()) QCoreApplication::removePostedEvents(child, QEvent::UpdateLater);
    if (page_->size() != size_) page_->update();
  }
  ControlsPaintedNow(const ControlsPaintedNow&) = delete;
  ControlsPaintedNow& operator=(const ControlsPaintedNow&) = delete;

private:
  // Only the updates Qt itself would block are set back: a widget told to stay without
  // updates keeps that.
  void SetRecording(bool on) {
    page_->setAttribute(Qt::WA_UpdatesDisabled, !on || page_->testAttribute(Qt::WA_ForceUpdatesDisabled));
    for (QObject* child : page_->children())
      if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
        widget->setAttribute(Qt::WA_UpdatesDisabled, !on || widget->testAttribute(Qt::WA_ForceUpdatesDisabled));
  }

  QWidget* page_;
  QSize size_;
};

}  // namespace

// The backing store's image when the painter draws into it; another device (a grab) is
// none of it. A widget's painter draws straight into the store's image (Qt 6.4.2, raster,
// measured by tests/qt/toolkit_facts_test.cpp): were it not so, nothing would be known.
PageWidget::Store PageWidget::StoreOf(const QPainter& painter) const {
  QBackingStore* store = backingStore();
  const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (!store || !device || device != store->paintDevice()) return {};
  const QTransform& move = painter.deviceTransform();
  return {device, store->size(), QPoint(qRound(move.dx()), qRound(move.dy())), size(), device->devicePixelRatio()};
}

// The page's controls paint over it after it.
void PageWidget::AddChildren(InkRows& rows) const {
  for (QObject* child : children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow() && !widget->isHidden())
      rows.Add(widget->geometry());
}

void PageWidget::childEvent(QChildEvent* event) {
  if (event->added()) event->child()->installEventFilter(this);
  QWidget::childEvent(event);
}

// A control, or anything beside the page over it (a strip across its top), hidden, moved
// or shrunk leaves its pixels on the page until the page is painted there again.
bool PageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent()) {
    if (event->type() == QEvent::ChildAdded) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    return false;
  }
  if (!watched->isWidgetType() || watched == this) return false;
  const auto* widget = static_cast<QWidget*>(watched);
  QPoint shift;  // from the widget's parent to the page
  if (widget->parent() == parent()) {
    shift = -pos();
  } else if (widget->parent() != this) {
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
      inked_.Add(widget->geometry().translated(shift));
      break;
    case QEvent::Move:
      if (!widget->isHidden())
        inked_.Add(QRect(static_cast<QMoveEvent*>(event)->oldPos() + shift, widget->size()));
      break;
    case QEvent::Resize:
      if (!widget->isHidden())
        inked_.Add(QRect(widget->pos() + shift, static_cast<QResizeEvent*>(event)->oldSize()));
      break;
    default:
      break;
  }
  return false;
}

void PageWidget::Remember(const Store& store, bool whole) {
  if (!store.device) return;  // painted elsewhere: the store is as it was
  if (!(store == store_)) {
    store_ = store;
    known_ = false;
  }
  AddChildren(drawing_);
  if (whole) {
    inked_.CopyFrom(drawing_);
    known_ = true;
  } else if (known_) {
    inked_.Add(drawing_);
  }
}

void PageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const bool whole = QRegion(rect()).subtracted(event->region()).isEmpty();
  const Store store = StoreOf(painter);
  PainterCanvas canvas(fonts_, bitmaps_, &painter, rect());
  if (shapeEveryLine_) canvas.ShapeEveryLine();
  // A whole page painted over the one painted last needs white only where that one drew.
  if (whole && known_ && store.device && store == store_) {
    AddChildren(inked_);
    canvas.WhitenFirst(inked_);
  }
  if (store.device) {
    drawing_.Clear(height());
    AddChildren(drawing_);
    canvas.RecordInto(drawing_);
  }
  canvas.ErasePage();
  ++paints_;
  if (target_.events) {
    painting_ = true;
    // The hook belongs to the paint: in a whole one, while the controls' updates are held.
    const auto paint = [&] {
      target_.events->OnPaint(canvas);
      if (afterPaint_) afterPaint_();
    };
    if (whole) {
      const ControlsPaintedNow painted(this);
      paint();
    } else {
      paint();
    }
    painting_ = false;
  }
  Remember(store, whole);
  // Asked for while it painted: once more, right after this paint.
  if (std::exchange(repaintAgain_, false)) update();
}

void PageWidget::ScrollBy(int dy) {
  known_ = false;
  scroll(0, dy);
}

// Moved, resized, shown or hidden: what the store holds under the page is not known. A
// window moved to another screen is told by QEvent::ScreenChangeInternal (Qt 6.4.2,
// measured by tests/qt/toolkit_facts_test.cpp).
bool PageWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ScreenChangeInternal:
      known_ = false;
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void PageWidget::RepaintNow() {
  if (painting_) {
    repaintAgain_ = true;
    return;
  }
  repaint();
}

void PageWidget::wheelEvent(QWheelEvent* event) { emit wheeled(event); }

}  // namespace qf::shell::qt
