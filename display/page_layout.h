#pragma once
// Lays the whole display list out again at every paint: words flowed into aligned lines
// between the margins, pictures, tabs, a title, and the page's controls moved to their
// places; then the scroll range is brought in step with the page's height.
#include <cstdint>
#include <string_view>

#include "display/control_tables.h"
#include "display/display_list.h"
#include "display/fit_words.h"
#include "display/layout_cursor.h"
#include "display/line_buffer.h"
#include "display/page_window.h"
#include "shell/platform.h"

namespace qf::display {

class PageLayout {
public:
  PageLayout(const DisplayList& list, ControlTables& tables, shell::Bitmaps& bitmaps,
             shell::Controls& controls, PageWindow& window);
  PageLayout(const PageLayout&) = delete;
  PageLayout& operator=(const PageLayout&) = delete;

  // Once per page build, before the page is composed: reads the default font's metrics
  // and forgets the last scroll range, so the new page always sets it.
  void PreparePageLayout();
  // The pass for one paint request. When it moved a control or reset the scroll
  // position it asks the window for one more paint, which runs nested in this call.
  // The caller clears its own rebuild request first.
  void PaintPage(shell::Canvas& canvas);

  LayoutCursor& cursor() { return cursor_; }
  const LayoutCursor& cursor() const { return cursor_; }
  PageFrame& frame() { return frame_; }
  const PageFrame& frame() const { return frame_; }
  DrawingState& drawing() { return drawing_; }
  const DrawingState& drawing() const { return drawing_; }
  ScrollMemo& scrollMemo() { return memo_; }
  const ScrollMemo& scrollMemo() const { return memo_; }
  int32_t scrollMax() const { return memo_.scrollMax; }

private:
  // page_layout.cpp: the walk and each kind of item.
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
  void PutControl(shell::ControlHandle window, int32_t& recordX, int32_t& recordY,
                  int32_t width, int32_t height);

  // scroll_range.cpp
  void UpdateScrollRange();

  const DisplayList& list_;
  ControlTables& tables_;
  shell::Bitmaps& bitmaps_;
  shell::Controls& controls_;
  PageWindow& window_;
  shell::Canvas* canvas_ = nullptr;  // set for the length of a pass
  shell::Rect client_;

  LayoutCursor cursor_;
  DrawingState drawing_;
  ScrollMemo memo_;
  PageFrame frame_;
  LineBuffer line_;
  LineTextStore lineText_;
  bool repaintAgain_ = false;
  int nestedPaints_ = 0;
};

}  // namespace qf::display
