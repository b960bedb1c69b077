#include "resources/bitmap_catalog.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// A page asks for its pictures' sizes at every build: each id leads straight to its row.
// The ids lie close together, so a slot per id from the lowest to the highest is small.
constexpr bool ById(const CatalogEntry& a, const CatalogEntry& b) { return a.id < b.id; }
constexpr int kLowestId = std::min_element(std::begin(kCatalog), std::end(kCatalog), ById)->id;
constexpr int kHighestId = std::max_element(std::begin(kCatalog), std::end(kCatalog), ById)->id;
static_assert(std::size(kCatalog) < UINT8_MAX && kHighestId - kLowestId < 4096);

// The row of each id from the lowest, plus one (its first row); 0 where there is none.
constexpr auto kRowOfId = [] {
  std::array<uint8_t, size_t(kHighestId - kLowestId + 1)> rows{};
  for (size_t row = std::size(kCatalog); row > 0; --row) rows[size_t(kCatalog[row - 1].id - kLowestId)] = uint8_t(row);
  return rows;
}();

const CatalogEntry* Find(int resourceId) {
  if (resourceId < kLowestId || resourceId > kHighestId) return nullptr;
  const uint8_t row = kRowOfId[size_t(resourceId - kLowestId)];
  return row ? &kCatalog[row - 1] : nullptr;
}

}  // namespace

int BitmapCount() { return int(std::size(kCatalog)); }

int BitmapRow(int resourceId) {
  const CatalogEntry* entry = Find(resourceId);
  return entry ? int(entry - kCatalog) : -1;
}

int BitmapId(int row) { return row >= 0 && row < BitmapCount() ? kCatalog[row].id : -1; }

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
