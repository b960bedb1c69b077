#include "display/page.h"

namespace qf::display {
namespace {

// A moved control or a reset scroll position asks for one more pass, and that pass
// settles everything: a third is needed only when both happen at once (a resize of a
// scrolled page). The bound keeps a window that never settles from painting forever.
constexpr int kMostPasses = 3;

}  // namespace

Page::Page(const book::Book& book, book::Reporter& reporter, PagePlatform platform)
    : list_(reporter), layout_(list_, tables_, platform), controls_({list_, tables_, layout_}, book, platform) {}

void Page::BeginRebuild() {
  controls_.DestroyPageControls();
  layout_.PreparePageLayout();
  list_.ClearDisplayList();
}

int Page::Paint(platform::Canvas& canvas) {
  int passes = 1;
  while (layout_.PaintPage(canvas) && passes < kMostPasses) {
    canvas.ErasePage();
    ++passes;
  }
  return passes;
}

}  // namespace qf::display
