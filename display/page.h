#pragma once
// One page of the reader: what the page build appends (display list and page buffer),
// the page's controls, and their layout. A front end asks two things of the page itself:
// rebuild (BeginRebuild, then the build writes into build()), and paint; the rest it asks
// of the part concerned. Everything here lives from one rebuild to the next.
#include <array>
#include <string_view>

#include "book/book.h"
#include "book/reporter.h"
#include "display/control_tables.h"
#include "display/display_list.h"
#include "display/hotword_controls.h"
#include "display/page_controls.h"
#include "display/page_layout.h"
#include "display/page_platform.h"
#include "display/page_text.h"
#include "platform/platform.h"

namespace qf::display {

// What a page build writes into.
struct PageBuild {
  DisplayList& list;
  HotwordControls& controls;
};

// Owns the page's parts and hands them out; what it does itself spans them.
class Page {
public:
  Page(const book::Book& book, book::Reporter& reporter, PagePlatform platform);
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Throws the old page away: its controls and their bitmaps, its items; reads the
  // window's font metrics for the new page.
  void BeginRebuild();
  PageBuild build() { return {list_, controls_}; }

  // Lays out and draws the whole page, so that a paint always ends with everything in
  // place. A page whose controls were just made is placed first without drawing; a pass
  // that draws and still moves something (the window changed) erases the canvas and is
  // run again at once. Returns the number of passes, placing and drawing.
  int Paint(platform::Canvas& canvas);

  // What the built page says, for a screen reader (see JoinPageText); valid until the
  // next call.
  std::string_view Text() { return JoinPageText(list_, book_.pictureWords(), text_); }

  DisplayList& list() { return list_; }
  PageControls& controls() { return controls_; }
  PageLayout& layout() { return layout_; }
  const DisplayList& list() const { return list_; }
  const ControlTables& tables() const { return tables_; }
  const PageLayout& layout() const { return layout_; }

private:
  const book::Book& book_;
  DisplayList list_;
  ControlTables tables_;
  PageLayout layout_;
  PageControls controls_;
  std::array<char, kPageTextSize> text_{};
};

}  // namespace qf::display
