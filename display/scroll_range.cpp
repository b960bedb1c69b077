// Keeping the vertical scroll bar in step with the height of the laid-out page.
#include "display/page_layout.h"

namespace qf::display {
namespace {

// The smallest whole number of pages that holds the content; a page that fits leaves
// nothing to scroll.
int32_t ScrollMaxFor(int32_t contentHeight, int32_t pageHeight) {
  if (pageHeight < 1) return contentHeight > 0 ? contentHeight : 0;  // a window with no room at all
  if (contentHeight <= pageHeight) return pageHeight - 1;
  return (contentHeight + pageHeight - 1) / pageHeight * pageHeight;
}

}  // namespace

void PageLayout::UpdateScrollRange() {
  const int32_t contentHeight = cursor_.y - frame_.topOffset;
  if (contentHeight == memo_.lastContentHeight && frame_.pageHeight == memo_.lastPageHeight) return;
  memo_.lastContentHeight = contentHeight;
  memo_.lastPageHeight = frame_.pageHeight;
  // The page was drawn scrolled, and is about to be put back at its top.
  if (frame_.topOffset != 0) repaintAgain_ = true;
  memo_.scrollMax = ScrollMaxFor(contentHeight, frame_.pageHeight);
  frame_.topOffset = 0;
  window_.SetScrollBar(memo_.scrollMax, frame_.pageHeight);
}

}  // namespace qf::display
