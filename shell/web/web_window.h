#pragma once
// The reader's one window, built in the page by its script (page/js/window.js): a menu
// bar, the client area (the page's canvas with its controls, the toolbar along its
// bottom) and a scroll bar beside it. The scroll bar's numbers and the paint live here;
// the page only shows them. Its inputs reach the reader through WebApp.
#include <string>

#include "platform/platform.h"
#include "shell/web/questions.h"
#include "shell/web/web_canvas.h"

namespace qf::shell::web {

class WebWindow : public platform::MainWindow, public platform::Toolbar {
public:
  explicit WebWindow(Questions& questions) : questions_(questions) {}

  // From now on the window's inputs and paints reach `events`.
  void Attach(platform::WindowEvents& events) { events_ = &events; }
  // Builds the window in the page with the caption and outer size planned, then starts it
  // as the desktop does: OnCreate, OnSize with the client area, the first page painted.
  void Open(std::string_view caption, const platform::Rect& frame);
  // Where a thumb being dragged stands, told with the drag's scroll request.
  void SetTrackPosition(int position) { trackPosition_ = position; }
  bool open() const { return events_ && created_; }
  TextWidths& widths() { return widths_; }

  // platform::PageWindow
  platform::Rect ClientRect() override { return {0, 0, clientWidth_, clientHeight_}; }
  platform::FontMetrics DefaultFontMetrics() override;
  platform::Canvas& MeasuringCanvas() override { return measuring_; }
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
  bool Ask(std::string_view text, std::string_view caption) override { return questions_.Ask(text, caption); }
  void SetPageText(std::string_view text) override;
  void SetPageHeading(std::string_view heading) override;

  // platform::Toolbar
  platform::ControlHandle CreateToolbarButton(int id, std::string_view name, int bitmapId,
                                              const platform::Rect& at) override;
  void MoveToolbarButton(platform::ControlHandle button, const platform::Rect& to) override;
  void SetToolbarButton(platform::ControlHandle button, int bitmapId, bool enabled) override;
  void SetToolbarButtonKeys(platform::ControlHandle button, std::string_view keys) override;

private:
  int LastPosition() const;
  void ShowScrollBar();
  void PlacePageArea();

  Questions& questions_;
  platform::WindowEvents* events_ = nullptr;
  TextWidths widths_;
  WebCanvas measuring_{widths_, kMeasureTarget};
  bool created_ = false;
  int clientWidth_ = 0, clientHeight_ = 0;
  int toolbarTop_ = -1;  // none yet: the page takes the whole client area
  // The range as the reader gave it: 0..maximum with `page` shown at once; the position
  // goes up to maximum - page + 1.
  int scrollMaximum_ = 0, scrollPage_ = 0, scrollPosition_ = 0, trackPosition_ = 0;
  bool painting_ = false, paintAgain_ = false;
};

}  // namespace qf::shell::web
