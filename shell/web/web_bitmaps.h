#pragma once
// The program's bitmaps in the browser: sizes from the artwork's catalog, pictures as the
// PNG files rendered at build time, fetched by the page when first loaded and drawn at 1x
// or 2x by the screen's pixel ratio. A handle is the resource id itself: the page keeps
// each picture once, however often it is loaded.
#include "platform/platform.h"

namespace qf::shell::web {

class WebBitmaps : public platform::Bitmaps {
public:
  std::optional<platform::Size> BitmapSize(int resourceId) override;
  platform::BitmapHandle LoadBitmap(int resourceId) override;
  void FreeBitmap(platform::BitmapHandle) override {}
};

}  // namespace qf::shell::web
