#include "shell/qt/bitmap_store.h"

#include "resources/qt_bitmaps.h"

namespace qf::shell::qt {

const QImage* BitmapStore::Decoded(int resourceId) {
  auto found = images_.find(resourceId);
  if (found == images_.end()) found = images_.emplace(resourceId, qt::LoadBitmap(resourceId)).first;
  return found->second.isNull() ? nullptr : &found->second;
}

std::optional<platform::Size> BitmapStore::BitmapSize(int resourceId) {
  const QImage* image = Decoded(resourceId);
  if (!image) return std::nullopt;
  return platform::Size{image->width(), image->height()};
}

platform::BitmapHandle BitmapStore::LoadBitmap(int resourceId) {
  if (!Decoded(resourceId)) return {};
  const int handle = nextHandle_++;
  handles_[handle] = resourceId;
  return {handle};
}

void BitmapStore::FreeBitmap(platform::BitmapHandle bitmap) { handles_.erase(bitmap.value); }

const QImage* BitmapStore::Image(platform::BitmapHandle bitmap) const {
  const auto handle = handles_.find(bitmap.value);
  if (handle == handles_.end()) return nullptr;
  const auto image = images_.find(handle->second);
  return image == images_.end() || image->second.isNull() ? nullptr : &image->second;
}

QPixmap BitmapStore::Pixmap(int resourceId) {
  auto found = pixmaps_.find(resourceId);
  if (found == pixmaps_.end()) {
    const QImage* image = Decoded(resourceId);
    found = pixmaps_.emplace(resourceId, image ? QPixmap::fromImage(*image) : QPixmap()).first;
  }
  return found->second;
}

}  // namespace qf::shell::qt
