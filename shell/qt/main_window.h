#pragma once
// The reader's one top-level window: the menu bar, the client area (the page and the
// toolbar below it) and the vertical scroll bar beside it. Fixed in size, minimisable,
// never maximised. Its inputs reach the reader through the shared EventTarget.
//
// The keyboard: the toolbar's keys (shell/toolbar_keys.h) work wherever the focus is in
// the window; Tab and Shift+Tab go through the page's controls in the order they stand
// on the page, scrolling each into view, then the toolbar's enabled buttons; F6 moves
// between the page and the toolbar.
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "platform/platform.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/child_controls.h"
#include "shell/qt/event_target.h"
#include "shell/qt/native_window_watch.h"
#include "shell/qt/page_fonts.h"
#include "shell/qt/page_widget.h"
#include "shell/qt/toolbar_buttons.h"

namespace qf::shell::qt {

class QtMainWindow : public QWidget, public platform::MainWindow {
  Q_OBJECT
public:
  QtMainWindow(EventTarget& target, BitmapStore& bitmaps);
  ~QtMainWindow() override;

  // Gives the window its caption, icon, place and outer size. Not shown yet. The size is
  // the window manager's frame and caption included once it says how big they are; with
  // no window manager, the window's own (menu bar and scroll bar included).
  void Create(std::string_view caption, const platform::Rect& frame);
  // The window's start, in the order the reader relies on: OnCreate, OnSize with the
  // client area, shown, and the first page painted before this returns.
  void Open();
  // A second copy asked for this one: shown, raised and activated, in the same native
  // window.
  void BringToFront();
  // Runs once when the window is closed, while it still stands (the reading is saved there).
  void SetBeforeClosing(std::function<void()> beforeClosing) { beforeClosing_ = std::move(beforeClosing); }

  platform::Controls& controls() { return controls_; }
  platform::Toolbar& toolbar() { return toolbar_; }
  ChildControls& childControls() { return controls_; }
  ToolbarButtons& toolbarButtons() { return toolbar_; }
  PageWidget* page() const { return page_; }
  QWidget* client() const { return client_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  QMenuBar* menuBar() const { return menuBar_; }
  const PageFonts& fonts() const { return fonts_; }

  // platform::PageWindow
  platform::Rect ClientRect() override;
  platform::FontMetrics DefaultFontMetrics() override;
  platform::Canvas& MeasuringCanvas() override;
  void SetScrollBar(int maximum, int page) override;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void PostClose() override;
  void SendCommand(int controlId, int code) override;
  void SendScroll(platform::ScrollRequest request) override;

  // platform::MainWindow
  void SetMenu(std::string_view title, std::span<const platform::MenuItem> items) override;
  void CreatePageFonts(int height) override;
  void SetScrollRange(int maximum, int page) override;
  platform::ScrollInfo ScrollBar() override;
  int SetScrollPosition(int position) override;
  void ScrollPage(const platform::Rect& pageArea, int dy) override;
  void RepaintNow() override;
  void PostScroll(platform::ScrollRequest request) override;
  void StartTimer(int id, int milliseconds) override;
  void StopTimer(int id) override;
  bool Ask(std::string_view text, std::string_view caption) override;
  void SetPageText(std::string_view text) override;
  void SetPageHeading(std::string_view heading) override;

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The window shows nothing of its focus: taking or losing it repaints nothing.
  void focusInEvent(QFocusEvent*) override {}
  void focusOutEvent(QFocusEvent*) override {}
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void MakeShortcuts();
  // Tab or Shift+Tab pressed on `widget`; false when it is the widget's own to take.
  bool TabKey(QWidget* widget, const QKeyEvent* key);
  void MoveFocus(bool forward);
  bool FocusPageControl(QWidget* control);
  void SwitchRegion();
  void ScrollBarAction(int action);
  void ClientResized();
  void ToolbarPlaced(int top);
  void FitFrame();
  void TakeKeysBack();
  void MenuClosed();
  void WindowLost();
  QString Caption(std::string_view caption) const;

  EventTarget& target_;
  BitmapStore& bitmaps_;
  PageFonts fonts_;
  ChildControls controls_;
  ToolbarButtons toolbar_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  PageWidget* page_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  std::map<int, QTimer*> timers_;
  std::unique_ptr<platform::Canvas> measuring_;
  int scrollMaximum_ = 0;  // the range as the reader gave it: 0..maximum, `page` at once
  int scrollPage_ = 0;
  int trackPosition_ = 0;
  int toolbarTop_ = -1;    // none yet: the page takes the whole client area
  bool created_ = false;
  bool destroyed_ = false;
  bool closing_ = false;
  std::function<void()> beforeClosing_;
  QSize sizeSent_;
  platform::Rect planned_;  // the outer frame the reader asked for
  QMargins frameFitted_;    // the window manager's frame the size was last fitted to
  NativeWindowWatch watch_{this, [this] { WindowLost(); }};
};

}  // namespace qf::shell::qt
