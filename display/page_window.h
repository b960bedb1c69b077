#pragma once
// What the page display asks of the window that shows it, beyond drawing and controls.
// The shell's main window answers these; calls run on the user-interface thread.
#include <string_view>

#include "shell/platform.h"

namespace qf::display {

class PageWindow {
public:
  virtual ~PageWindow() = default;
  virtual shell::Rect ClientRect() = 0;
  // Metrics of the window's own default font (not the page fonts).
  virtual shell::FontMetrics DefaultFontMetrics() = 0;
  // A drawing context for measuring text while a page is built, outside any paint.
  virtual shell::Canvas& MeasuringCanvas() = 0;
  // Vertical scroll bar: range 0..maximum, page size `page`, position 0, redrawn; it
  // stays visible but disabled while there is nothing to scroll.
  virtual void SetScrollBar(int maximum, int page) = 0;
  // Erases the whole client area and paints it again before returning.
  virtual void RepaintNow() = 0;
  // A modal message box with an OK button; an empty caption means the system's default.
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
  // Asks the window to close once the current message is handled.
  virtual void PostClose() = 0;
  // Delivers a control notification to the main window, handled before returning.
  virtual void SendCommand(int controlId, int code) = 0;
  // Delivers a scroll request to the main window, handled before returning.
  virtual void SendScroll(shell::ScrollRequest request) = 0;
};

}  // namespace qf::display
