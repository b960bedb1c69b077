#pragma once
// The front end's parts a page uses: the window's child controls, the bitmaps they show,
// and the window the page is drawn into.
#include "platform/platform.h"

namespace qf::display {

struct PagePlatform {
  platform::Controls& controls;
  platform::Bitmaps& bitmaps;
  platform::PageWindow& window;
};

}  // namespace qf::display
