#include "shell/qt/bitmap_store.h"

#include <QPixmap>

#include "resources/qt_bitmaps.h"

namespace qf::shell::qt {
namespace {

constexpr qreal kDense = 2;

}  // namespace

const BitmapStore::Renderings* BitmapStore::Decoded(int resourceId) {
  auto found = images_.find(resourceId);
  if (found == images_.end()) {
    Renderings renderings{qt::LoadBitmap(resourceId), qt::LoadBitmap(resourceId, kDense)};
    // A missing dense rendering is drawn from the natural one, scaled.
    if (renderings.dense.isNull()) renderings.dense = renderings.natural;
    found = images_.emplace(resourceId, std::move(renderings)).first;
  }
  return found->second.natural.isNull() ? nullptr : &found->second;
}

std::optional<platform::Size> BitmapStore::BitmapSize(int resourceId) {
  const Renderings* image = Decoded(resourceId);
  if (!image) return std::nullopt;
  return platform::Size{image->natural.width(), image->natural.height()};
}

platform::BitmapHandle BitmapStore::LoadBitmap(int resourceId) {
  if (!Decoded(resourceId)) return {};
  const int handle = nextHandle_++;
  handles_[handle] = resourceId;
  return {handle};
}

void BitmapStore::FreeBitmap(platform::BitmapHandle bitmap) { handles_.erase(bitmap.value); }

const QImage* BitmapStore::Image(platform::BitmapHandle bitmap, qreal ratio) const {
  const auto handle = handles_.find(bitmap.value);
  if (handle == handles_.end()) return nullptr;
  const auto image = images_.find(handle->second);
  if (image == images_.end() || image->second.natural.isNull()) return nullptr;
  return ratio > 1 ? &image->second.dense : &image->second.natural;
}

QIcon BitmapStore::Icon(int resourceId) {
  QIcon icon;
  const Renderings* image = Decoded(resourceId);
  if (!image) return icon;
  for (const QImage* rendering : {&image->natural, &image->dense}) {
    const QPixmap pixmap = QPixmap::fromImage(*rendering);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Disabled);
  }
  return icon;
}

}  // namespace qf::shell::qt
