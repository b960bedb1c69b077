#pragma once
// The program's bitmaps for the page and the toolbar. Sizes come from the artwork's
// catalog without decoding anything; a bitmap is decoded when it is loaded, kept while a
// handle holds it, and for a while after among the recently used, within a small budget:
// a page draws the same few pictures at every pass, while a whole reading goes through
// them all. Every bitmap comes in two renderings: its natural size, and twice that for
// screens of high density (decoded only when such a screen asks for it), where it covers
// the same logical pixels with twice the detail. Handles only say which one a caller holds.
#include <QIcon>
#include <QImage>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/platform.h"

namespace qf::shell::qt {

class BitmapStore : public platform::Bitmaps {
public:
  // Decoded bitmaps that no handle holds are kept up to this many bytes.
  static constexpr qsizetype kIdleBudget = 256 * 1024;

  BitmapStore();

  std::optional<platform::Size> BitmapSize(int resourceId) override;
  platform::BitmapHandle LoadBitmap(int resourceId) override;
  void FreeBitmap(platform::BitmapHandle bitmap) override;

  // The image behind a loaded handle, rendered for a device of `ratio` device pixels to
  // the logical pixel; null for a handle not (or no longer) loaded.
  const QImage* Image(platform::BitmapHandle bitmap, qreal ratio = 1);
  // The bitmap as a button's icon, as it is whether the button is enabled or not, in both
  // renderings; null when the program has no such bitmap. The same icon every time: Qt
  // caches what it draws from a pixmap under the pixmap's identity, so a new one at every
  // toolbar update would fill that cache page by page.
  QIcon Icon(int resourceId);
  int LoadedCount() const { return loaded_; }
  qsizetype IdleBytes() const { return idleBytes_; }

private:
  struct Decoded {
    QImage natural;  // null until loaded, and again once let go
    QImage dense;    // null until a dense screen asks for it
    int holders = 0;
    uint64_t lastUse = 0;
    qsizetype bytes() const { return natural.sizeInBytes() + dense.sizeInBytes(); }
  };
  // A handle names a slot and the slot's generation, so that a freed handle never names
  // the bitmap a later load put in its slot.
  struct Slot {
    int row = -1;  // the bitmap's row in the catalog; -1 while free
    int generation = 0;
  };
  static constexpr int kSlotBits = 16;
  static constexpr int kGenerations = 1 << (31 - kSlotBits);
  Slot* Held(platform::BitmapHandle bitmap);
  // Forgets the least recently used idle bitmaps until the idle ones fit the budget.
  void Trim();

  // A page loads, draws and frees its hundred pictures at every paint: flat tables by the
  // catalog's row and by slot make each of those a step, with nothing allocated.
  std::vector<Decoded> decoded_;  // by catalog row
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::map<int, QIcon> icons_;  // by resource id, made once
  int loaded_ = 0;
  uint64_t uses_ = 0;
  qsizetype idleBytes_ = 0;
};

}  // namespace qf::shell::qt
