#pragma once
// Lays the whole display list out again at every paint: words flowed into aligned lines
// between the margins, pictures, tabs, a title, and the page's controls moved to their
// places; then the scroll range is brought in step with the page's height.
#include <cstdint>
#include <string_view>

#include "display/control_tables.h"
#include "display/display_list.h"
#include "display/draw_record.h"
#include "display/fit_words.h"
#include "display/layout_cursor.h"
#include "display/line_buffer.h"
#include "display/page_platform.h"
#include "platform/platform.h"

namespace qf::display {

class PageLayout {
public:
  PageLayout(const DisplayList& list, ControlTables& tables, PagePlatform platform);
  PageLayout(const PageLayout&) = delete;
  PageLayout& operator=(const PageLayout&) = delete;

  // Once per page build, before the page is composed: reads the default font's metrics
  // and forgets the last scroll range, so the new page always sets it.
  void PreparePageLayout();
  // One pass over the whole list. True when it moved a control or put a scrolled page
  // back at its top: the window must then be painted once more, at once, and that
  // second pass finds everything in place.
  bool PaintPage(platform::Canvas& canvas);
  // The same pass, measuring on the window's measuring canvas and drawing nothing: it
  // moves the controls, sets the scroll range and carries the drawing state on alike,
  // and keeps what it would have drawn.
  bool PlacePage();
  // The pass after PlacePage, drawn from what it kept: false, and nothing done, when
  // that pass would not lay the page out the same way (it began in another drawing
  // state, the page went back to its top, the window changed) or did not keep it all.
  bool DrawPlaced(platform::Canvas& canvas);
  // Controls were made since the last pass: the next one moves every one of them.
  bool controlsUnplaced() const { return unplaced_; }

  // Where the page lies: the page area (right edge = client width, bottom = toolbar
  // top) and the height of content visible at once.
  void SetFrame(const platform::Rect& textArea, int32_t pageHeight);
  // The page moved by dy pixels with the scroll bar (negative: up).
  void ScrollBy(int32_t dy) { frame_.topOffset += dy; }
  // Every new page starts at its top.
  void ToTop() { frame_.topOffset = 0; }
  // The next page starts in the light font.
  void ClearLayoutBold() { drawing_.layoutBold = false; }
  // Page controls are made one below the other while a page is built, before the first
  // pass puts them in place: the y for a control of that height, and the next one below.
  int32_t TakeProvisionalRow(int32_t height);

  const LayoutCursor& cursor() const { return cursor_; }
  const PageFrame& frame() const { return frame_; }
  const DrawingState& drawing() const { return drawing_; }
  const ScrollMemo& scrollMemo() const { return memo_; }
  int32_t scrollMax() const { return memo_.scrollMax; }

private:
  // page_layout.cpp: the walk and each kind of item.
  bool Pass(platform::Canvas& canvas, bool draws);
  void StartPass();
  void LayOut(const DisplayItem& item);
  void PlaceText(std::string_view text);
  Fit NextPiece(std::string_view text);
  void DrawFullLine(std::string_view piece);
  void PlaceTitle(std::string_view title);
  void PlacePicture(int resourceId, bool inLine);
  void PlaceControl(int32_t kind, int row);
  void PlaceTab();
  void SetBold(bool on);
  void EndLine(int32_t extra);
  void EndParagraph();
  bool AppendLineItem(const LineItem& item);
  void RaiseLineHeight(int32_t height);

  // line_flush.cpp: aligning and drawing the waiting line.
  void FlushLine();
  int32_t LineStart(int32_t lineWidth) const;
  void DrawLineText(const LineItem& item);
  void DrawLinePicture(const LineItem& item);
  void PutControl(platform::ControlHandle window, int32_t& recordX, int32_t& recordY,
                  int32_t width, int32_t height);

  // scroll_range.cpp
  void UpdateScrollRange();

  const DisplayList& list_;
  ControlTables& tables_;
  platform::Bitmaps& bitmaps_;
  platform::Controls& controls_;
  platform::PageWindow& window_;
  platform::Canvas* canvas_ = nullptr;  // set for the length of a pass
  platform::Rect client_;

  LayoutCursor cursor_;
  DrawingState drawing_;
  ScrollMemo memo_;
  PageFrame frame_;
  LineBuffer line_;
  LineTextStore lineText_;
  bool repaintAgain_ = false;
  bool draws_ = false;     // this pass draws, besides placing
  // What the last PlacePage kept, and what it started from.
  DrawRecord record_;
  DrawingState placedFrom_;
  PageFrame placedFrame_;
  platform::Rect placedClient_;
  bool unplaced_ = false;  // see controlsUnplaced()
};

}  // namespace qf::display
