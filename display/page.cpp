#include "display/page.h"

namespace qf::display {
namespace {

// A moved control or a reset scroll position asks for one more pass, and that pass
// settles everything: a third is needed only when both happen at once (a resize of a
// scrolled page). The bound keeps a window that never settles from painting forever.
constexpr int kMostPasses = 3;

}  // namespace

Page::Page(const book::Book& book, book::Reporter& reporter, PagePlatform platform)
    : book_(book),
      list_(reporter),
      layout_(list_, tables_, platform),
      controls_({list_, tables_, layout_}, book, platform) {}

void Page::BeginRebuild() {
  controls_.DestroyPageControls();
  layout_.PreparePageLayout();
  list_.ClearDisplayList();
}

// Controls made since the last pass all move in the next one, so a page drawn in that
// pass would be drawn again at once: it only places them, and the pass after it draws
// what it kept. A pass that draws is then the last one, unless the window changed under
// it.
int Page::Paint(platform::Canvas& canvas) {
  int passes = 0;
  if (layout_.controlsUnplaced()) {
    layout_.PlacePage();
    ++passes;
    if (layout_.DrawPlaced(canvas)) return passes + 1;
  }
  while (true) {
    ++passes;
    if (!layout_.PaintPage(canvas) || passes >= kMostPasses) return passes;
    canvas.ErasePage();
  }
}

}  // namespace qf::display
