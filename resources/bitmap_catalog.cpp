#include "resources/bitmap_catalog.h"

namespace qf::resources {
namespace {

struct CatalogEntry {
  int id;
  int width;
  int height;
};

// One row per bitmap of bitmaps.txt, in the list's order.
constexpr CatalogEntry kCatalog[] = {
#include "bitmap_catalog_table.inc"
};

}  // namespace

std::optional<std::pair<int, int>> BitmapSize(int resourceId) {
  for (const CatalogEntry& entry : kCatalog) {
    if (entry.id == resourceId) return std::pair{entry.width, entry.height};
  }
  return std::nullopt;
}

}  // namespace qf::resources
