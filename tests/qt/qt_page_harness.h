#pragma once
// The Qt window with a real Page on a small fixture book, and a stand-in for the reader
// that records every input and does only what a page needs: paint it, draw its buttons,
// key its edit boxes, lay out the toolbar and scroll. Text is measured with the real
// fonts, controls are real widgets.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/page.h"
#include "shell/qt/qt_platform.h"
#include "tests/support/fixture_book.h"
#include "tests/support/recording_reporter.h"

namespace qf::test {

// Picture numbers of the fixture book and the bitmaps behind them.
inline constexpr int kGemPicture = 0;      // 1716, 83 x 90
inline constexpr int kTitlePicture = 1;    // 1708, 280 x 160
inline constexpr int kMissingPicture = 2;  // 799: the program has no such bitmap
inline constexpr int kSmallPicture = 3;    // 1723, 22 x 22
inline constexpr int kMissingBitmap = 799;

// The toolbar as the reader makes it: six buttons, the last one taking the remainder.
inline constexpr int kToolbarIds[6] = {513, 502, 501, 510, 512, 511};
inline constexpr int kToolbarBitmaps[6] = {1112, 1107, 1108, 1109, 1110, 1111};
inline constexpr int kToolbarHeight = 25;
inline constexpr int kPageMargin = 43;  // client height - visible page height

inline platform::Rect ToolbarSlot(int k, int width, int height) {
  const int w = width / 6;
  return {k * w, height - kToolbarHeight, k == 5 ? width : (k + 1) * w, height};
}

// Runs the event loop until `done` or the time is up; returns `done()`.
inline bool WaitFor(const std::function<bool()>& done, int ms = 2000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Outside a running event loop deleteLater waits for this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}

// Pixels of `image` inside `area` that are darker than mid-grey.
inline int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

// Contrast of two colours as the web's accessibility guidelines measure it, 1 to 21: 3 or
// more tells a control's parts apart.
inline double Contrast(QRgb a, QRgb b) {
  const auto luminance = [](QRgb rgb) {
    const auto channel = [](int value) {
      const double c = value / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
  };
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

class QtPage : public platform::WindowEvents {
public:
  explicit QtPage(int width = 400, int height = 552)
      : book_(FixtureBook()), page(*book_, reporter, {platform.controls(), platform.bitmaps(), platform.window()}) {
    platform.Attach(*this);
    window().Create("Fixture", {20, 0, 20 + width, height});
  }
  ~QtPage() override { window().hide(); }

  shell::qt::QtMainWindow& window() { return platform.window(); }
  display::PageControls& controls() { return page.controls(); }
  display::DisplayList& list() { return page.list(); }
  const book::Book& book() const { return *book_; }

  // Shows the window; the first page is whatever the test built before.
  void Open() { window().Open(); }
  // A new page: built by `build`, then painted at once.
  void NewPage(const std::function<void(QtPage&)>& build) {
    page.BeginRebuild();
    page.layout().ToTop();
    build(*this);
    window().RepaintNow();
  }
  QWidget* Control(int id) {
    for (QWidget* child : platform.window().page()->findChildren<QWidget*>())
      if (child->property("controlId").toInt() == id && child->property("controlId").isValid()) return child;
    return nullptr;
  }

  // ---- what arrived ----
  std::vector<std::pair<int, int>> commands;
  std::vector<std::pair<int, platform::Key>> editKeys;
  std::vector<platform::Key> keys;
  std::vector<int> timers;
  std::vector<platform::ScrollRequest> scrolls;
  std::vector<int> drawnItems;
  int paints = 0, creates = 0, destroys = 0;
  std::vector<std::pair<int, int>> sizes;
  // What OnEditKey answers; unset: what the page's edit box does (commit, scroll a line).
  std::optional<bool> editKeyAnswer;
  // Runs inside OnPaint / OnCommand, after the recording.
  std::function<void()> duringPaint;
  std::function<void(int)> duringCommand;

  // platform::WindowEvents
  void OnCreate() override;
  void OnDestroy() override { ++destroys; }
  void OnSize(int width, int height) override;
  void OnPaint(platform::Canvas& canvas) override {
    ++paints;
    page.Paint(canvas);
    if (duringPaint) duringPaint();
  }
  void OnDrawItem(int controlId, platform::Canvas& canvas, const platform::Rect& itemRect) override {
    drawnItems.push_back(controlId);
    page.controls().DrawPageButton(controlId, canvas, itemRect);
  }
  void OnKeyDown(platform::Key key) override;
  bool OnEditKey(int controlId, platform::Key key) override {
    editKeys.emplace_back(controlId, key);
    return editKeyAnswer ? *editKeyAnswer : page.controls().EditBoxProc(controlId, key);
  }
  void OnCommand(int id, int code) override {
    commands.emplace_back(id, code);
    if (duringCommand) duringCommand(id);
  }
  void OnTimer(int id) override { timers.push_back(id); }
  void OnVScroll(platform::ScrollRequest request) override;

  shell::qt::QtPlatform platform;
  RecordingReporter reporter;
  platform::ControlHandle toolbarButtons[6];

private:
  static std::unique_ptr<book::Book> FixtureBook() {
    auto compiled = CompileFixture({{"pictures.txt", "0 1716 83 90\n1 1708 280 160\n2 799 10 10\n3 1723 22 22\n"}});
    if (!compiled) ADD_FAILURE() << "the fixture book does not compile";
    return compiled;
  }
  std::unique_ptr<book::Book> book_;

public:
  display::Page page;
};

inline void QtPage::OnCreate() {
  ++creates;
  const platform::Rect client = window().ClientRect();
  for (int k = 0; k < 6; ++k)
    toolbarButtons[k] = platform.toolbar().CreateToolbarButton(kToolbarIds[k], "tool", kToolbarBitmaps[k],
                                                               ToolbarSlot(k, client.width(), client.height()));
  page.controls().SetInitialClientRect(client);
}

inline void QtPage::OnSize(int width, int height) {
  sizes.emplace_back(width, height);
  for (int k = 0; k < 6; ++k) platform.toolbar().MoveToolbarButton(toolbarButtons[k], ToolbarSlot(k, width, height));
  page.layout().SetFrame({0, 0, width, height - kToolbarHeight}, height - kPageMargin);
  window().SetScrollRange(page.layout().scrollMax(), height - kPageMargin);
}

inline void QtPage::OnKeyDown(platform::Key key) {
  keys.push_back(key);
  using platform::Key;
  using platform::ScrollRequest;
  static const std::pair<Key, ScrollRequest> kKeys[] = {
      {Key::PageUp, ScrollRequest::PageUp}, {Key::PageDown, ScrollRequest::PageDown},
      {Key::Home, ScrollRequest::Top},      {Key::End, ScrollRequest::Bottom},
      {Key::Up, ScrollRequest::LineUp},     {Key::Down, ScrollRequest::LineDown}};
  for (const auto& [pressed, request] : kKeys)
    if (pressed == key) window().PostScroll(request);
}

// The scroll bar decides where the page may go; the page and its controls follow.
inline void QtPage::OnVScroll(platform::ScrollRequest request) {
  scrolls.push_back(request);
  const platform::ScrollInfo bar = window().ScrollBar();
  int position = bar.position;
  using platform::ScrollRequest;
  switch (request) {
    case ScrollRequest::LineUp: position -= 16; break;
    case ScrollRequest::LineDown: position += 16; break;
    case ScrollRequest::PageUp: position -= bar.page; break;
    case ScrollRequest::PageDown: position += bar.page; break;
    case ScrollRequest::Top: position = bar.minimum; break;
    case ScrollRequest::Bottom: position = bar.maximum; break;
    case ScrollRequest::ThumbTrack: position = bar.trackPosition; break;
    default: break;
  }
  const int clamped = window().SetScrollPosition(position);
  const int d = bar.position - clamped;
  if (d == 0) return;
  window().ScrollPage(page.layout().frame().textArea, d);
  page.layout().ScrollBy(d);
  window().RepaintNow();
}

}  // namespace qf::test
