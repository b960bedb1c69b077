#pragma once
// The program's bitmaps for the page and the toolbar, each decoded once on first use and
// kept for the run; handles only say which one a caller holds.
#include <QImage>
#include <QPixmap>
#include <map>

#include "platform/platform.h"

namespace qf::shell::qt {

class BitmapStore : public platform::Bitmaps {
public:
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

private:
  // The decoded bitmap, or null when there is no such resource (remembered too).
  const QImage* Decoded(int resourceId);

  std::map<int, QImage> images_;   // by resource id; a null image for a missing one
  std::map<int, QPixmap> pixmaps_;  // by resource id, converted once
  std::map<int, int> handles_;     // handle -> resource id
  int nextHandle_ = 1;
};

}  // namespace qf::shell::qt
