// What the Qt front end's painting relies on that Qt does not promise: each fact that can be
// measured here is measured, on two plain screens (the program of its own, test_qt_toolkit),
// and fails naming the technique that rests on it; the others are pinned to the Qt version
// they were measured on, and on another version the first test lists them to measure again.
#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "shell/qt/device_pixels.h"
#include "shell/qt/thumb_style.h"

namespace qf::test {
namespace {

// The Qt every fact below was measured on.
constexpr std::string_view kMeasuredOn = "6.4.2";

// Facts no test here can measure: measured by hand on kMeasuredOn, each named at its use.
constexpr std::string_view kPinned[] = {
    "shell/qt/toolbar_buttons.cpp: a style keeps a push button's drawn frame in its pixmap cache under its "
    "palette's cache key, so buttons handed one palette share one frame",
    "shell/qt/painter_canvas.cpp: text positions are kept in 64ths of a pixel, cut towards zero (the shaped "
    "lines land on the toolkit's pixels; ShapedTextTest also compares them)",
    "shell/qt/deferred_icon_style.h: a menu bar asks its style for the overflow icon while it is made, and "
    "the style reads the icon's files there and then, loading every image format plugin",
};

TEST(ToolkitFacts, WereMeasuredOnThisQtVersion) {
  std::string pinned;
  // Each fact goes on its own line after "  - ", so the three facts print as a short indented list
  // under the failure message.
  for (std::string_view fact : kPinned) (pinned += "\n  - ") += fact;
  // qVersion() names the Qt library loaded at run time and QT_VERSION_STR the headers this test
  // was compiled against; they can differ, so both must equal kMeasuredOn, and a mismatch in
  // either prints every pinned fact to measure again.
  const std::string running = qVersion(), built = QT_VERSION_STR;
  EXPECT_TRUE(running == kMeasuredOn && built == kMeasuredOn)
      << "The Qt front end's painting was measured on Qt " << kMeasuredOn << "; this is Qt " << running
      << " (built against " << built << "). The other ToolkitFacts tests measure what they can; measure these "
      << "again by hand, then record the version here and at each use:" << pinned;
}

// ---- The scroll bar's groove (shell/qt/thumb_style.cpp) --------------------------------

// Threads of Qt's pools, by the name Qt gives them.
int PooledThreads() {
  // Counts only threads whose name is exactly "Thread (pooled)", found through Linux's
  // /proc/self/task. Each thread of this process has a directory there, with its name in the
  // one-line comm file.
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    // A thread that ends between the listing and the read leaves the name empty, so it is not
    // counted.
    std::getline(std::ifstream(task.path() / "comm"), name);
    count += name == "Thread (pooled)";
  }
  return count;
}

// A gradient across a fill `rows` tall, as Fusion fills a vertical bar.
void FillWithAGradient(int rows) {
  // The image and painter live only for this call, so the only lasting trace of the fill is any
  // thread Qt started to do it.
  QImage image(17, rows, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  // The gradient runs across the 17 columns, so every row is alike and only the row count changes
  // between calls.
  QLinearGradient gradient(0, 0, 17, 0);
  gradient.setColorAt(0, Qt::lightGray);
  gradient.setColorAt(1, Qt::white);
  painter.fillRect(image.rect(), gradient);
}

// Brackets the threshold from both sides. A fill of kBandRows rows must leave the pooled-thread
// count unchanged, and one row more must raise it.
TEST(ToolkitFacts, AGradientFillOfABandStaysOnThePaintingThread) {
  // The baseline is taken before either fill, so the smaller fill is measured before the larger
  // one can add threads to the pool.
  const int before = PooledThreads();
  FillWithAGradient(shell::qt::kBandRows);
  EXPECT_EQ(PooledThreads(), before) << "A fill of kBandRows rows started threads: measure again how many rows "
                                        "a gradient fill keeps on the painting thread (the groove's bands, "
                                        "kBandRows in shell/qt/thumb_style.h).";
  FillWithAGradient(shell::qt::kBandRows + 1);
  EXPECT_GT(PooledThreads(), before) << "A fill one row taller than kBandRows started no thread: measure again "
                                        "how many rows a gradient fill keeps on the painting thread (the groove's "
                                        "bands, kBandRows in shell/qt/thumb_style.h).";
}

// Makes the protected initStyleOption public, so a test can build the same option the bar itself
// would paint with.
class Bar : public QScrollBar {
public:
  using QScrollBar::initStyleOption;
  using QScrollBar::QScrollBar;
};

// At each height, the rows between the groove's two measured insets must be byte-identical to the
// first of them. The whole bar must also come out opaque when drawn over a transparent image.
TEST(ToolkitFacts, FusionDrawsTheGroovesMiddleRowsAlikeOverAnOpaqueFill) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
  ASSERT_TRUE(fusion);
  for (const int height : {40, 96, 400, 993}) {
    Bar bar(Qt::Vertical);
    bar.setStyle(fusion.get());
    bar.resize(17, height);
    bar.setRange(0, 500);
    QStyleOptionSlider option;
    bar.initStyleOption(&option);
    // Only the groove is drawn, so arrows and thumb cannot enter the compared rows.
    option.subControls = QStyle::SC_ScrollBarGroove;
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    // Starting fully transparent means any pixel Fusion leaves unpainted keeps alpha 0 and fails
    // the second check.
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      fusion->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    }
    const QRect ends = fusion->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
    // QRect::bottom() is the last row inside the rect. Were the groove rows 17 to 375 and the
    // insets 3 and 4, rows 21 through 371 would each be compared with row 20.
    const int from = ends.top() + shell::qt::kGrooveAlikeTop, to = ends.bottom() - shell::qt::kGrooveAlikeBottom;
    for (int y = from + 1; y <= to; ++y)
      ASSERT_EQ(0, std::memcmp(image.constScanLine(y), image.constScanLine(from), size_t(image.bytesPerLine())))
          << "Row " << y << " of a groove " << height << " rows tall differs from row " << from
          << ": measure again the rows Fusion draws alike (the groove's bands copied once drawn, "
             "kGrooveAlikeTop and kGrooveAlikeBottom in shell/qt/thumb_style.h).";
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(qAlpha(image.pixel(x, y)), 255)
            << "Fusion left (" << x << ", " << y << ") of the bar uncovered: measure again whether it fills the "
               "whole bar opaque first (the groove's bands drawn over a transparent image, "
               "shell/qt/thumb_style.cpp).";
  }
}

// ---- The page's paint (shell/qt/page_widget.cpp, shell/qt/device_pixels.cpp) -----------

// A widget that counts its paints and runs `during` inside the next one.
class Counted : public QWidget {
public:
  using QWidget::QWidget;
  // Counts every paint, asked for or not, so callers compare counts before and after rather than
  // absolute values.
  int paints = 0;
  std::function<void(QPainter&)> during;

protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // std::exchange empties `during` before running it, so the callback runs in exactly one paint
    // even if more paints follow.
    if (const auto run = std::exchange(during, nullptr)) run(painter);
  }
};

// A window of a page with one control on it, shown and painted.
struct Window {
  // The control starts hidden so a test can show it inside a paint. Waiting for exposure and
  // delivering posted events first keeps the start-up paints out of later counts.
  Window() {
    window.resize(240, 200);
    page->setGeometry(0, 0, 240, 200);
    control->setGeometry(10, 10, 60, 24);
    control->hide();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    Deliver();
  }
  // What Qt posted is delivered, and what that posts in turn.
  static void Deliver() {
    // Two rounds: events posted while the first round is handled are delivered by the second, one
    // level of re-posting deep.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
  }
  int Paints() const { return page->paints + control->paints; }
  // Repaints `page` once, running `during` inside the paint; the paints that follow it.
  int PaintsAfter(std::function<void(QPainter&)> during) {
    page->during = std::move(during);
    page->repaint();
    const int after = Paints();
    Deliver();
    return Paints() - after;
  }

  // Members initialise in declaration order: window first, then page as its child, then control as
  // page's child. The window deletes both through Qt's parent ownership.
  QWidget window;
  Counted* page = new Counted(&window);
  Counted* control = new Counted(page);
};

// Sets the attribute itself on both widgets rather than calling setUpdatesEnabled, which the last
// ToolkitFacts check shows also sets Qt::WA_ForceUpdatesDisabled.
void SetUpdatesDisabled(QWidget* page, QWidget* control, bool off) {
  page->setAttribute(Qt::WA_UpdatesDisabled, off);
  control->setAttribute(Qt::WA_UpdatesDisabled, off);
}

// The two runs differ only in removing the UpdateLater events posted inside the paint. A repaint
// in the plain run and none in the other show that those events alone carry the shown control's
// repaint.
TEST(ToolkitFacts, AControlShownWithoutUpdatesQueuesItsRepaintAsAnUpdateLater) {
  // As the page paints the reader's page: a control shown and moved while updates are off.
  for (const bool removed : {false, true}) {
    Window w;
    const int repaints = w.PaintsAfter([&](QPainter&) {
      SetUpdatesDisabled(w.page, w.control, true);
      w.control->show();
      w.control->move(30, 40);
      SetUpdatesDisabled(w.page, w.control, false);
      if (!removed) return;
      QCoreApplication::removePostedEvents(w.page, QEvent::UpdateLater);
      QCoreApplication::removePostedEvents(w.control, QEvent::UpdateLater);
    });
    if (removed)
      EXPECT_EQ(repaints, 0) << "With the posted UpdateLater events removed, a control shown in the page's paint "
                                "was still repainted: measure again how Qt queues a shown widget's repaint "
                                "(ControlsPaintedNow in shell/qt/page_widget.cpp).";
    else
      EXPECT_GT(repaints, 0) << "A control shown in the page's paint queued no repaint of its own: measure again "
                                "how Qt queues a shown widget's repaint (ControlsPaintedNow in "
                                "shell/qt/page_widget.cpp).";
  }
}

// The run without the attribute is the control: it shows an update asked for inside a paint does
// repaint later. The run with it shows that setting and clearing the attribute around the requests
// swallows them.
TEST(ToolkitFacts, UpdatesDisabledSetAndClearedDirectlyQueueNoRepaint) {
  for (const bool disabled : {false, true}) {
    Window w;
    const int repaints = w.PaintsAfter([&](QPainter&) {
      if (disabled) SetUpdatesDisabled(w.page, w.control, true);
      w.page->update();
      w.control->update();
      if (disabled) SetUpdatesDisabled(w.page, w.control, false);
    });
    if (disabled)
      EXPECT_EQ(repaints, 0) << "Updates asked for while Qt::WA_UpdatesDisabled was set, or its clearing, "
                                "repainted: measure again how the attribute holds updates back "
                                "(ControlsPaintedNow in shell/qt/page_widget.cpp).";
    else
      EXPECT_GT(repaints, 0) << "An update asked for in a paint repainted nothing, so the attribute's effect "
                                "cannot be seen: measure again how the attribute holds updates back "
                                "(ControlsPaintedNow in shell/qt/page_widget.cpp).";
  }
  // A fresh widget that is never shown, so only the attribute setUpdatesEnabled(false) leaves
  // behind is checked.
  QWidget widget;
  widget.setUpdatesEnabled(false);
  EXPECT_TRUE(widget.testAttribute(Qt::WA_ForceUpdatesDisabled))
      << "setUpdatesEnabled(false) no longer marks the widget: measure again which attribute keeps a widget told "
         "to stay without updates (ControlsPaintedNow in shell/qt/page_widget.cpp).";
}

// All three facts are read inside the paint, the only time the painter has a device. Each one
// fails with its own message naming the technique that rests on it.
TEST(ToolkitFacts, AWidgetPaintsStraightIntoItsWindowsBackingStoreImage) {
  Window w;
  bool intoTheStore = false, image = false, inPlace = false;
  w.PaintsAfter([&](QPainter& painter) {
    // paintEngine() is checked for null before use, so an inactive painter yields false rather
    // than a crash.
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    intoTheStore = device && device == w.page->backingStore()->paintDevice();
    image = device && device->devType() == QInternal::Image && painter.paintEngine()->type() == QPaintEngine::Raster;
    // Records whether shell::qt::InvertInPlace managed to invert a 10 by 10 band at the page's
    // corner during a real widget paint.
    inPlace = shell::qt::InvertInPlace(painter, QRect(0, 0, 10, 10));
  });
  const char* again = ": measure again where a widget's paint lands (StoreOf in shell/qt/page_widget.cpp, "
                      "Writable in shell/qt/device_pixels.cpp).";
  EXPECT_TRUE(intoTheStore) << "The paint's device is not the window's backing store" << again;
  EXPECT_TRUE(image) << "The paint does not draw on an image through the raster engine" << again;
  EXPECT_TRUE(inPlace) << "A band cannot be inverted in place in a widget's paint" << again;
}

// An event type Qt keeps for itself.
class ScreenWatch : public QWidget {
public:
  using QWidget::QWidget;
  int changes = 0;

protected:
  // Counts the internal screen-change event and still hands every event to QWidget::event, so the
  // widget's normal handling goes on.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ScreenChangeInternal) ++changes;
    return QWidget::event(event);
  }
};

// Needs exactly two screens. It moves the window's native window to the screen it is not on and
// expects the child widget to receive ScreenChangeInternal.
TEST(ToolkitFacts, AWidgetIsToldOfItsWindowsNewScreenByScreenChangeInternal) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2) << "the program runs on two screens";
  QWidget window;
  auto* page = new ScreenWatch(&window);
  window.resize(200, 150);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QScreen* other = window.screen() == screens[0] ? screens[1] : screens[0];
  // QWindow::setScreen takes a non-const pointer, hence the cast of the screen picked from the
  // list.
  window.windowHandle()->setScreen(const_cast<QScreen*>(other));
  // Delivers what the move posted before checking that the window now reports the other screen.
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(window.screen(), other);
  EXPECT_GT(page->changes, 0) << "A widget whose window moved to another screen heard no ScreenChangeInternal: "
                                 "measure again how a widget learns of a new screen (PageWidget::event in "
                                 "shell/qt/page_widget.cpp).";
}

}  // namespace
}  // namespace qf::test
