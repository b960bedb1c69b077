#include "shell/qt/page_widget.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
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
// A page that changed size meanwhile is painted again, as Qt would have.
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

void PageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PainterCanvas canvas(fonts_, bitmaps_, &painter, rect());
  if (shapeEveryLine_) canvas.ShapeEveryLine();
  canvas.ErasePage();
  ++paints_;
  if (!target_.events) return;
  painting_ = true;
  if (QRegion(rect()).subtracted(event->region()).isEmpty()) {
    const ControlsPaintedNow painted(this);
    target_.events->OnPaint(canvas);
  } else {
    target_.events->OnPaint(canvas);
  }
  painting_ = false;
  // Asked for while it painted: once more, right after this paint.
  if (std::exchange(repaintAgain_, false)) update();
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
