#pragma once
// The state of one layout pass, and the few states that outlive it.
#include <cstdint>

#include "platform/platform.h"

namespace qf::display {

inline constexpr int kLeftMargin = 24;
inline constexpr int kRightGap = 24;  // between the right limit and the client's right edge

struct LayoutCursor {
  int32_t x = kLeftMargin;         // where the next item goes on the current line
  int32_t y = 0;                   // top of the current line
  int32_t lineHeight = 0;          // raised by taller text, pictures and controls
  int32_t leftMargin = kLeftMargin;
  int32_t rightLimit = 0;
  int32_t tabStep = 10;            // the book header's initial value until a page is built
  int32_t baseLineHeight = 0;      // of the window's default font
  int32_t avgCharWidth = 0;        // of the window's default font
};

enum Alignment : int32_t { AlignLeftEdge = 0, AlignCentred = 1, AlignRightEdge = 2 };

// Carried from the end of one pass to the start of the next, even across pages.
struct DrawingState {
  int32_t alignment = AlignLeftEdge;
  bool layoutBold = false;  // the font for measuring and for lines drawn at once
  bool lineBold = false;    // the font the line buffer's text is drawn in
  friend bool operator==(const DrawingState&, const DrawingState&) = default;
};

// The content height and page height the scroll bar was last set for.
struct ScrollMemo {
  int32_t lastContentHeight = 0;
  int32_t lastPageHeight = 0;
  int32_t scrollMax = 400;  // the book header's initial value
};

// Where the page lies in the window; kept by the shell's sizing and scrolling.
struct PageFrame {
  platform::Rect textArea;      // right edge = client width, bottom = toolbarTop
  int32_t pageHeight = 0;    // content visible at once
  int32_t topOffset = 0;     // minus the scroll position
  int32_t toolbarTop() const { return textArea.bottom; }
  friend bool operator==(const PageFrame&, const PageFrame&) = default;
};

}  // namespace qf::display
