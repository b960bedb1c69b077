#include "shell/qt/bitmap_store.h"

#include <QPixmap>

#include "resources/bitmap_catalog.h"
#include "shell/qt/qt_bitmaps.h"

namespace qf::shell::qt {
namespace {

constexpr qreal kDense = 2;

}  // namespace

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
    idleBytes_ -= found->second.bytes();
  }
  ++found->second.holders;
  found->second.lastUse = ++uses_;
  const int handle = nextHandle_++;
  // A page loads and frees each of its pictures at every paint: the handle's entry
  // reuses one freed before rather than allocating.
  if (spareHandles_.empty()) {
    handles_.emplace(handle, resourceId);
  } else {
    auto entry = std::move(spareHandles_.back());
    spareHandles_.pop_back();
    entry.key() = handle;
    entry.mapped() = resourceId;
    handles_.insert(std::move(entry));
  }
  return {handle};
}

void BitmapStore::FreeBitmap(platform::BitmapHandle bitmap) {
  const auto handle = handles_.find(bitmap.value);
  if (handle == handles_.end()) return;
  const auto found = images_.find(handle->second);
  if (spareHandles_.size() < kSpareHandles) spareHandles_.push_back(handles_.extract(handle));
  else handles_.erase(handle);
  if (found == images_.end() || --found->second.holders > 0) return;
  idleBytes_ += found->second.bytes();
  Trim();
}

void BitmapStore::Trim() {
  while (idleBytes_ > kIdleBudget) {
    auto oldest = images_.end();
    for (auto it = images_.begin(); it != images_.end(); ++it)
      if (it->second.holders == 0 && (oldest == images_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    if (oldest == images_.end()) return;
    idleBytes_ -= oldest->second.bytes();
    images_.erase(oldest);
  }
}

const QImage* BitmapStore::Image(platform::BitmapHandle bitmap, qreal ratio) {
  const auto handle = handles_.find(bitmap.value);
  if (handle == handles_.end()) return nullptr;
  const auto found = images_.find(handle->second);
  if (found == images_.end()) return nullptr;
  Decoded& decoded = found->second;
  if (ratio <= 1) return &decoded.natural;
  // A held bitmap is never idle, so the budget is not touched here.
  if (decoded.dense.isNull()) decoded.dense = qt::LoadBitmap(handle->second, kDense);
  return decoded.dense.isNull() ? &decoded.natural : &decoded.dense;
}

QIcon BitmapStore::Icon(int resourceId) {
  auto found = icons_.find(resourceId);
  if (found != icons_.end()) return found->second;
  QIcon icon;
  // Given their sizes, the icon reads each rendering only when a button is drawn at it:
  // the dense one never on an ordinary screen.
  if (const auto size = resources::BitmapSize(resourceId)) {
    const QSize natural(size->first, size->second);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
      icon.addFile(BitmapFile(resourceId, 1), natural, mode);
      icon.addFile(BitmapFile(resourceId, kDense), natural * kDense, mode);
    }
  }
  return icons_.emplace(resourceId, icon).first->second;
}

}  // namespace qf::shell::qt
