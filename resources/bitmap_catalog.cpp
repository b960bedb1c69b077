#include "resources/bitmap_catalog.h"

namespace qf::resources {
namespace {

struct CatalogEntry {
  int id;
  int width;
  int height;
  const char* role;
};

// One row per bitmap of bitmaps.txt, in the list's order.
constexpr CatalogEntry kCatalog[] = {
#include "bitmap_catalog_table.inc"
};

const CatalogEntry* Find(int resourceId) {
  for (const CatalogEntry& entry : kCatalog) {
    if (entry.id == resourceId) return &entry;
  }
  return nullptr;
}

}  // namespace

std::optional<std::pair<int, int>> BitmapSize(int resourceId) {
  const CatalogEntry* entry = Find(resourceId);
  if (!entry) return std::nullopt;
  return std::pair{entry->width, entry->height};
}

std::string_view BitmapRole(int resourceId) {
  const CatalogEntry* entry = Find(resourceId);
  return entry ? entry->role : "";
}

std::string_view BitmapName(int resourceId) {
  const std::string_view role = BitmapRole(resourceId);
  return role.substr(0, role.find_first_of(",:"));
}

}  // namespace qf::resources
