#pragma once
// The program's bitmaps for the page and the toolbar. Sizes come from the artwork's
// catalog without decoding anything; a bitmap is decoded when it is loaded, kept while a
// handle holds it, and for a while after among the recently used, within a small budget:
// a page draws the same few pictures at every pass, while a whole reading goes through
// them all. Handles only say which one a caller holds.
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <map>

#include "platform/platform.h"

namespace qf::shell::qt {

class BitmapStore : public platform::Bitmaps {
public:
  // Decoded bitmaps that no handle holds are kept up to this many bytes.
  static constexpr qsizetype kIdleBudget = 256 * 1024;

  std::optional<platform::Size> BitmapSize(int resourceId) override;
  platform::BitmapHandle LoadBitmap(int resourceId) override;
  void FreeBitmap(platform::BitmapHandle bitmap) override;

  // The image behind a loaded handle; null for a handle not (or no longer) loaded.
  const QImage* Image(platform::BitmapHandle bitmap) const;
  // The bitmap as a pixmap for a button; null when the program has no such bitmap. The
  // same pixmap every time: Qt caches what it draws from a pixmap under the pixmap's
  // identity, so a new one at every toolbar update would fill that cache page by page.
  QPixmap Pixmap(int resourceId);
  int LoadedCount() const { return int(handles_.size()); }
  qsizetype IdleBytes() const { return idleBytes_; }

private:
  struct Decoded {
    QImage image;
    int holders = 0;
    uint64_t lastUse = 0;
  };
  // Forgets the least recently used idle bitmaps until the idle ones fit the budget.
  void Trim();

  std::map<int, Decoded> images_;   // by resource id
  std::map<int, QPixmap> pixmaps_;  // by resource id, converted once
  std::map<int, int> handles_;      // handle -> resource id
  int nextHandle_ = 1;
  uint64_t uses_ = 0;
  qsizetype idleBytes_ = 0;
};

}  // namespace qf::shell::qt
