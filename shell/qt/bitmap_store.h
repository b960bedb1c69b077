#pragma once
// The program's bitmaps for the page and the toolbar, each decoded once on first use and
// kept for the run; handles only say which one a caller holds. Every bitmap comes in two
// renderings: its natural size, and twice that for screens of high density, where it
// covers the same logical pixels with twice the detail.
#include <QIcon>
#include <QImage>
#include <map>

#include "platform/platform.h"

namespace qf::shell::qt {

class BitmapStore : public platform::Bitmaps {
public:
  std::optional<platform::Size> BitmapSize(int resourceId) override;
  platform::BitmapHandle LoadBitmap(int resourceId) override;
  void FreeBitmap(platform::BitmapHandle bitmap) override;

  // The image behind a loaded handle, rendered for a device of `ratio` device pixels to
  // the logical pixel; null for a handle not (or no longer) loaded.
  const QImage* Image(platform::BitmapHandle bitmap, qreal ratio = 1) const;
  // The bitmap as a button's icon, as it is whether the button is enabled or not, in both
  // renderings; null when the program has no such bitmap.
  QIcon Icon(int resourceId);
  int LoadedCount() const { return int(handles_.size()); }

private:
  struct Renderings {
    QImage natural;  // null for a missing resource (remembered too)
    QImage dense;
  };
  // The renderings, or null when there is no such resource.
  const Renderings* Decoded(int resourceId);

  std::map<int, Renderings> images_;  // by resource id
  std::map<int, int> handles_;        // handle -> resource id
  int nextHandle_ = 1;
};

}  // namespace qf::shell::qt
