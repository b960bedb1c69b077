/*
 * Keeps the window's state on this side (client size, toolbar top, scroll range and paint) and
 * tells the page's script each change. The toolbar's top, learned from the buttons' rectangles or
 * the scrolled page area, bounds both the page's canvas and the band each paint draws; until it is
 * known, the whole client area is used. Open must follow Attach, since paints run only while
 * events are attached and the window is created.
 */
#include "shell/web/web_window.h"

#include <algorithm>
#include <cstdlib>

#include "shell/web/browser.h"

namespace qf::shell::web {

void WebWindow::Open(std::string_view caption, const platform::Rect& frame) {
  // The page writes the client area's size back through the two pointers, and the page area and
  // OnSize then use it.
  qf_window_create(caption.data(), int(caption.size()), frame.width(), frame.height(), &clientWidth_,
                   &clientHeight_);
  PlacePageArea();
  if (events_) {
    events_->OnCreate();
    events_->OnSize(clientWidth_, clientHeight_);
  }
  // Set only after OnCreate and OnSize, so a repaint asked for during them is skipped and the
  // first paint comes after both.
  created_ = true;
  RepaintNow();
}

// The page's canvas ends where the toolbar begins, so that the toolbar never scrolls.
void WebWindow::PlacePageArea() {
  qf_page_area(clientWidth_, toolbarTop_ >= 0 ? toolbarTop_ : clientHeight_);
}

platform::FontMetrics WebWindow::DefaultFontMetrics() {
  return {widths_.LineHeight(platform::PageFont::Window), qf_average_char_width(int(platform::PageFont::Window))};
}

void WebWindow::SetScrollBar(int maximum, int page) {
  SetScrollRange(maximum, page);
  // A new range starts at the top.
  SetScrollPosition(0);
}

void WebWindow::ShowMessage(std::string_view text, std::string_view caption) {
  qf_message(text.data(), int(text.size()), caption.data(), int(caption.size()));
}

void WebWindow::PostClose() { qf_post_close(); }

void WebWindow::SendCommand(int controlId, int code) {
  if (events_) events_->OnCommand(controlId, code);
}

void WebWindow::SendScroll(platform::ScrollRequest request) {
  if (events_) events_->OnVScroll(request);
}

void WebWindow::SetMenu(std::string_view title, std::span<const platform::MenuItem> items) {
  qf_menu(title.data(), int(title.size()));
  for (const platform::MenuItem& item : items) qf_menu_item(item.id, item.text.data(), int(item.text.size()));
}

// A request written the Windows way is negative for the same character height, which is
// the em square: a CSS font size in pixels.
void WebWindow::CreatePageFonts(int height) {
  // -16 asks for a 16-pixel font; 0 still gets 1.
  qf_page_fonts(std::max(1, std::abs(height)));
  measuring_.Forget();
}

// A maximum of 100 with a page of 20 gives 81; a page larger than the range gives 0.
int WebWindow::LastPosition() const { return std::max(0, scrollMaximum_ - scrollPage_ + 1); }

void WebWindow::SetScrollRange(int maximum, int page) {
  scrollMaximum_ = maximum;
  scrollPage_ = page;
  // The kept position is pulled into the new range before the page shows it.
  scrollPosition_ = std::clamp(scrollPosition_, 0, LastPosition());
  ShowScrollBar();
}

platform::ScrollInfo WebWindow::ScrollBar() {
  return {0, scrollMaximum_, scrollPage_, scrollPosition_, trackPosition_};
}

int WebWindow::SetScrollPosition(int position) {
  scrollPosition_ = std::clamp(position, 0, LastPosition());
  ShowScrollBar();
  return scrollPosition_;
}

void WebWindow::ShowScrollBar() { qf_scroll_bar(scrollMaximum_, scrollPage_, scrollPosition_); }

void WebWindow::ScrollPage(const platform::Rect& pageArea, int dy) {
  // A page area whose bottom differs from the known toolbar top moves it; a zero or negative
  // bottom is ignored.
  if (pageArea.bottom != toolbarTop_ && pageArea.bottom > 0) {
    toolbarTop_ = pageArea.bottom;
    PlacePageArea();
  }
  qf_scroll_page(dy);
}

// Asked for while it paints: once more, right after.
void WebWindow::RepaintNow() {
  if (!open()) return;
  if (painting_) {
    paintAgain_ = true;
    return;
  }
  // Loops while a paint requested during OnPaint has set paintAgain_, so nested requests collapse
  // into one more pass.
  do {
    paintAgain_ = false;
    painting_ = true;
    WebCanvas canvas(widths_, kPageTarget, toolbarTop_ >= 0 ? toolbarTop_ : clientHeight_);
    canvas.ErasePage();
    events_->OnPaint(canvas);
    painting_ = false;
  } while (paintAgain_);
}

void WebWindow::PostScroll(platform::ScrollRequest request) { qf_post_scroll(int(request)); }

void WebWindow::StartTimer(int id, int milliseconds) { qf_timer_start(id, std::max(milliseconds, 0)); }

void WebWindow::StopTimer(int id) { qf_timer_stop(id); }

void WebWindow::SetPageText(std::string_view text) { qf_page_text(text.data(), int(text.size())); }

void WebWindow::SetPageHeading(std::string_view heading) { qf_page_heading(heading.data(), int(heading.size())); }

platform::ControlHandle WebWindow::CreateToolbarButton(int id, std::string_view name, int bitmapId,
                                                       const platform::Rect& at) {
  const int handle =
      qf_toolbar_create(id, name.data(), int(name.size()), bitmapId, at.left, at.top, at.right, at.bottom);
  // Each button's top is taken as the toolbar's; the page area is placed again only when it
  // changes.
  if (toolbarTop_ != at.top) {
    toolbarTop_ = at.top;
    PlacePageArea();
  }
  return {handle > 0 ? handle : 0};
}

void WebWindow::MoveToolbarButton(platform::ControlHandle button, const platform::Rect& to) {
  if (!button) return;
  qf_toolbar_move(button.value, to.left, to.top, to.right, to.bottom);
  if (toolbarTop_ != to.top) {
    toolbarTop_ = to.top;
    PlacePageArea();
  }
}

void WebWindow::SetToolbarButton(platform::ControlHandle button, int bitmapId, bool enabled) {
  if (button) qf_toolbar_set(button.value, bitmapId, enabled ? 1 : 0);
}

void WebWindow::SetToolbarButtonKeys(platform::ControlHandle button, std::string_view keys) {
  // Empty keys are not sent.
  if (button && !keys.empty()) qf_toolbar_keys(button.value, keys.data(), int(keys.size()));
}

}  // namespace qf::shell::web
