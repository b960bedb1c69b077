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
  int LoadedCount() const { return int(handles_.size()); }
  qsizetype IdleBytes() const { return idleBytes_; }

private:
  struct Decoded {
    QImage natural;
    QImage dense;  // null until a dense screen asks for it
    int holders = 0;
    uint64_t lastUse = 0;
    qsizetype bytes() const { return natural.sizeInBytes() + dense.sizeInBytes(); }
  };
  // Forgets the least recently used idle bitmaps until the idle ones fit the budget.
  void Trim();

  std::map<int, Decoded> images_;  // by resource id
  std::map<int, QIcon> icons_;     // by resource id, made once
  std::map<int, int> handles_;     // handle -> resource id
  // Entries of freed handles, kept for the next loads (a page's worth of pictures).
  static constexpr size_t kSpareHandles = 256;
  std::vector<std::map<int, int>::node_type> spareHandles_;
  int nextHandle_ = 1;
  uint64_t uses_ = 0;
  qsizetype idleBytes_ = 0;
};

}  // namespace qf::shell::qt
