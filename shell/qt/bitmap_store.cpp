#include "shell/qt/bitmap_store.h"

#include <QGuiApplication>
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

BitmapStore::BitmapStore() : decoded_(size_t(resources::BitmapCount())) {
  // More than a page's worth of pictures held at once; beyond that the tables grow.
  slots_.reserve(256);
  freeSlots_.reserve(256);
}

platform::BitmapHandle BitmapStore::LoadBitmap(int resourceId) {
  const int row = resources::BitmapRow(resourceId);
  if (row < 0) return {};
  Decoded& decoded = decoded_[size_t(row)];
  if (decoded.natural.isNull()) {
    decoded.natural = qt::LoadBitmap(resourceId);
    if (decoded.natural.isNull()) return {};
  } else if (decoded.holders == 0) {
    idleBytes_ -= decoded.bytes();
  }
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else if (slots_.size() < (size_t(1) << kSlotBits) - 1) {
    slot = int(slots_.size());
    slots_.emplace_back();
  } else {
    if (decoded.holders == 0) idleBytes_ += decoded.bytes();
    return {};  // every slot a handle could name is held
  }
  ++decoded.holders;
  decoded.lastUse = ++uses_;
  ++loaded_;
  slots_[size_t(slot)].row = row;
  return {slots_[size_t(slot)].generation << kSlotBits | (slot + 1)};
}

BitmapStore::Slot* BitmapStore::Held(platform::BitmapHandle bitmap) {
  const int slot = (bitmap.value & ((1 << kSlotBits) - 1)) - 1;
  if (bitmap.value <= 0 || slot < 0 || size_t(slot) >= slots_.size()) return nullptr;
  Slot& held = slots_[size_t(slot)];
  return held.row >= 0 && held.generation == bitmap.value >> kSlotBits ? &held : nullptr;
}

void BitmapStore::FreeBitmap(platform::BitmapHandle bitmap) {
  Slot* held = Held(bitmap);
  if (!held) return;
  Decoded& decoded = decoded_[size_t(held->row)];
  held->row = -1;
  held->generation = (held->generation + 1) % kGenerations;
  freeSlots_.push_back(int(held - slots_.data()));
  --loaded_;
  if (--decoded.holders > 0) return;
  idleBytes_ += decoded.bytes();
  Trim();
}

void BitmapStore::Trim() {
  while (idleBytes_ > kIdleBudget) {
    Decoded* oldest = nullptr;
    for (Decoded& decoded : decoded_)
      if (decoded.holders == 0 && !decoded.natural.isNull() && (!oldest || decoded.lastUse < oldest->lastUse))
        oldest = &decoded;
    if (!oldest) return;
    idleBytes_ -= oldest->bytes();
    oldest->natural = QImage();
    oldest->dense = QImage();
  }
}

const QImage* BitmapStore::Image(platform::BitmapHandle bitmap, qreal ratio) {
  const Slot* held = Held(bitmap);
  if (!held) return nullptr;
  Decoded& decoded = decoded_[size_t(held->row)];
  if (ratio <= 1) return &decoded.natural;
  // A held bitmap is never idle, so the budget is not touched here.
  if (decoded.dense.isNull()) decoded.dense = qt::LoadBitmap(resources::BitmapId(held->row), kDense);
  return decoded.dense.isNull() ? &decoded.natural : &decoded.dense;
}

QIcon BitmapStore::Icon(int resourceId) {
  auto found = icons_.find(resourceId);
  if (found != icons_.end()) return found->second;
  QIcon icon;
  if (const auto size = resources::BitmapSize(resourceId)) {
    const QSize natural(size->first, size->second);
    // An icon decodes every file it is given there and then. Where the program carries
    // both renderings' pixels, the icon takes those, one pixmap each for both modes. On a
    // dense screen an icon also looks for each file's dense sibling by name, so there the
    // files are given as they always were.
    const QImage pixels = StoredPixels(QString::number(resourceId));
    QImage densePixels = StoredPixels(QStringLiteral("%1@2x").arg(resourceId));
    densePixels.setDevicePixelRatio(kDense);  // as a decoder marks a file named "@2x"
    if (QGuiApplication::primaryScreen() && qGuiApp->devicePixelRatio() <= 1 && pixels.size() == natural &&
        densePixels.size() == natural * kDense) {
      const QPixmap plain = QPixmap::fromImage(pixels), dense = QPixmap::fromImage(densePixels);
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        icon.addPixmap(plain, mode);
        icon.addPixmap(dense, mode);
      }
    } else {
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        icon.addFile(BitmapFile(resourceId, 1), natural, mode);
        icon.addFile(BitmapFile(resourceId, kDense), natural * kDense, mode);
      }
    }
  }
  return icons_.emplace(resourceId, icon).first->second;
}

}  // namespace qf::shell::qt
