#include "shell/web/web_bitmaps.h"

#include "resources/bitmap_catalog.h"
#include "shell/web/browser.h"

namespace qf::shell::web {

std::optional<platform::Size> WebBitmaps::BitmapSize(int resourceId) {
  const auto size = resources::BitmapSize(resourceId);
  if (!size) return std::nullopt;
  return platform::Size{size->first, size->second};
}

// Loading starts the picture's fetch, so that it is usually there by the paint; one that
// comes later has the page painted again.
platform::BitmapHandle WebBitmaps::LoadBitmap(int resourceId) {
  if (!resources::BitmapSize(resourceId)) return {};
  qf_load_bitmap(resourceId);
  return {resourceId};
}

}  // namespace qf::shell::web
