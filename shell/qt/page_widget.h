#pragma once
// The page area: white, painted by the reader, parent of the page's controls. It lies at
// the top-left of the client area and ends where the toolbar begins, so scrolling it
// moves the page's controls and never the toolbar.
#include <QPainter>
#include <QString>
#include <QWidget>
#include <functional>

#include "shell/qt/bitmap_store.h"
#include "shell/qt/event_target.h"
#include "shell/qt/ink_rows.h"
#include "shell/qt/page_fonts.h"

namespace qf::shell::qt {

class PageWidget : public QWidget {
  Q_OBJECT
public:
  PageWidget(const EventTarget& target, const PageFonts& fonts, BitmapStore& bitmaps, QWidget* parent);
  bool painting() const { return painting_; }
  // Every line shaped by the toolkit as it is drawn, instead of drawn from the words'
  // stored shapes: the same pixels, slower; for comparing the two.
  void SetShapeEveryLine(bool on) { shapeEveryLine_ = on; }
  int paints() const { return paints_; }
  // Paints the page at once; asked for while it paints, once more right after.
  void RepaintNow();
  // Called once the reader has painted, before the page's controls are painted.
  void SetAfterPaint(std::function<void()> afterPaint) { afterPaint_ = std::move(afterPaint); }
  // Moves what the page shows by `dy` pixels, as QWidget::scroll does.
  void ScrollBy(int dy);

  // What the page says, for a screen reader (PageAccessible); a change is announced.
  void SetText(const QString& text);
  const QString& text() const { return text_; }
  // The page's name for a screen reader: its heading, or the window's caption when it
  // has none; a change is announced.
  void SetHeading(const QString& heading);
  QString name() const;

signals:
  // The mouse wheel over the page, in the scroll bar's terms.
  void wheeled(QWheelEvent* event);

protected:
  bool event(QEvent* event) override;
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  // Where a paint lands: the window's backing store, the page's place and size in it.
  struct Store {
    const QPaintDevice* device = nullptr;
    QSize size;
    QPoint at;
    QSize page;
    qreal ratio = 0;
    bool operator==(const Store&) const = default;
  };
  Store StoreOf(const QPainter& painter) const;
  void AddChildren(InkRows& rows) const;
  void Remember(const Store& store, bool whole);

  const EventTarget& target_;
  const PageFonts& fonts_;
  BitmapStore& bitmaps_;
  bool painting_ = false;
  bool repaintAgain_ = false;
  bool shapeEveryLine_ = false;
  int paints_ = 0;
  // The store the page was last painted into, and what may not be white on the page
  // there: the last whole paint's drawing and the controls over it, and what any paint
  // or control since added. Painted into anew (moved, resized, scrolled), nothing is
  // known. `drawing_` is what the paint under way adds.
  Store store_;
  InkRows inked_;
  InkRows drawing_;
  bool known_ = false;
  QString text_;
  QString heading_;
  std::function<void()> afterPaint_;
};

}  // namespace qf::shell::qt
