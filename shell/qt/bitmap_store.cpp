#include "shell/qt/bitmap_store.h"

#include "resources/bitmap_catalog.h"
#include "resources/qt_bitmaps.h"

namespace qf::shell::qt {

std::optional<platform::Size> BitmapStore::BitmapSize(int resourceId) {
  const auto size = resources::BitmapSize(resourceId);
  if (!size) return std::nullopt;
  return platform::Size{size->first, size->second};
}

platform::BitmapHandle BitmapStore::LoadBitmap(int resourceId) {
  if (!resources::BitmapSize(resourceId)) return {};
  auto found = images_.find(resourceId);
  if (found == images_.end()) {
    QImage image = qt::LoadBitmap(resourceId);
    if (image.isNull()) return {};
    found = images_.emplace(resourceId, Decoded{std::move(image)}).first;
  } else if (found->second.holders == 0) {
    idleBytes_ -= found->second.image.sizeInBytes();
  }
  ++found->second.holders;
  found->second.lastUse = ++uses_;
  const int handle = nextHandle_++;
  handles_[handle] = resourceId;
  return {handle};
}

void BitmapStore::FreeBitmap(platform::BitmapHandle bitmap) {
  const auto handle = handles_.find(bitmap.value);
  if (handle == handles_.end()) return;
  const auto found = images_.find(handle->second);
  handles_.erase(handle);
  if (found == images_.end() || --found->second.holders > 0) return;
  idleBytes_ += found->second.image.sizeInBytes();
  Trim();
}

void BitmapStore::Trim() {
  while (idleBytes_ > kIdleBudget) {
    auto oldest = images_.end();
    for (auto it = images_.begin(); it != images_.end(); ++it)
      if (it->second.holders == 0 && (oldest == images_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    if (oldest == images_.end()) return;
    idleBytes_ -= oldest->second.image.sizeInBytes();
    images_.erase(oldest);
  }
}

const QImage* BitmapStore::Image(platform::BitmapHandle bitmap) const {
  const auto handle = handles_.find(bitmap.value);
  if (handle == handles_.end()) return nullptr;
  const auto image = images_.find(handle->second);
  return image == images_.end() ? nullptr : &image->second.image;
}

QPixmap BitmapStore::Pixmap(int resourceId) {
  auto found = pixmaps_.find(resourceId);
  if (found == pixmaps_.end()) {
    const QImage image = resources::BitmapSize(resourceId) ? qt::LoadBitmap(resourceId) : QImage();
    found = pixmaps_.emplace(resourceId, image.isNull() ? QPixmap() : QPixmap::fromImage(image)).first;
  }
  return found->second;
}

}  // namespace qf::shell::qt
