#pragma once
// One page of the reader: what the page build appends (display list and page buffer),
// the hotwords recorded for its controls, the controls themselves, and their layout.
// A front end asks two things of it: rebuild (BeginRebuild, then the build writes into
// build()), and paint. Everything here lives from one rebuild to the next.
#include <array>
#include <string_view>

#include "book/book.h"
#include "book/reporter.h"
#include "display/control_tables.h"
#include "display/display_list.h"
#include "display/hotword_controls.h"
#include "display/hotword_table.h"
#include "display/page_controls.h"
#include "display/page_layout.h"
#include "display/page_text.h"
#include "platform/platform.h"

namespace qf::display {

// What a page build writes into.
struct PageBuild {
  DisplayList& list;
  HotwordControls& controls;
  HotwordTable& hotwords;
};

class Page {
public:
  Page(const book::Book& book, book::Reporter& reporter, platform::Bitmaps& bitmaps, platform::Controls& controls,
       platform::PageWindow& window);
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // The client rectangle taken once when the main window was made (see PageControls).
  void SetInitialClientRect(const platform::Rect& rect) { controls_.SetInitialClientRect(rect); }

  // Throws the old page away: its controls and their bitmaps, its items and hotwords;
  // reads the window's font metrics for the new page.
  void BeginRebuild();
  PageBuild build() { return {list_, controls_, hotwords_}; }
  DisplayList& list() { return list_; }
  PageControls& controls() { return controls_; }

  // Lays out and draws the whole page, so that a paint always ends with everything in
  // place. A page whose controls were just made is placed first without drawing; a pass
  // that draws and still moves something (the window changed) erases the canvas and is
  // run again at once. Returns the number of passes, placing and drawing.
  int Paint(platform::Canvas& canvas);

  void SetFrame(const platform::Rect& textArea, int32_t pageHeight) { layout_.SetFrame(textArea, pageHeight); }
  void ScrollBy(int32_t dy) { layout_.ScrollBy(dy); }
  void ToTop() { layout_.ToTop(); }
  void ClearLayoutBold() { layout_.ClearLayoutBold(); }

  // Inputs of the page's controls (see PageControls).
  bool EditBoxProc(int controlId, platform::Key key) { return controls_.EditBoxProc(controlId, key); }
  void DrawPageButton(int controlId, platform::Canvas& canvas, const platform::Rect& itemRect) {
    controls_.DrawPageButton(controlId, canvas, itemRect);
  }

  // What the built page says, for a screen reader (see JoinPageText); valid until the
  // next call.
  std::string_view Text() { return JoinPageText(list_, text_); }

  const DisplayList& list() const { return list_; }
  const ControlTables& tables() const { return tables_; }
  const HotwordTable& hotwords() const { return hotwords_; }
  const PageLayout& layout() const { return layout_; }

private:
  DisplayList list_;
  ControlTables tables_;
  HotwordTable hotwords_;
  PageLayout layout_;
  PageControls controls_;
  std::array<char, kPageTextSize> text_{};
};

}  // namespace qf::display
