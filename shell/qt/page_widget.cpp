#include "shell/qt/page_widget.h"

#include <QAccessible>
#include <QPainter>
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

void PageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PainterCanvas canvas(fonts_, bitmaps_, &painter, rect());
  if (shapeEveryLine_) canvas.ShapeEveryLine();
  canvas.ErasePage();
  ++paints_;
  if (!target_.events) return;
  painting_ = true;
  target_.events->OnPaint(canvas);
  painting_ = false;
}

void PageWidget::wheelEvent(QWheelEvent* event) { emit wheeled(event); }

}  // namespace qf::shell::qt
