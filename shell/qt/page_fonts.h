#pragma once
// The fonts a page is drawn in: the two page faces (Open Sans Light and Bold, carried in
// the program) at the reader's size, and the window's own default font.
#include <QFont>

#include "platform/platform.h"

namespace qf::shell::qt {

struct PageFonts {
  QFont light;
  QFont bold;
  QFont window;

  // Both page faces at `height` pixels of character height (no internal leading); a
  // negative height, as the reader writes a font request, asks for the same.
  // Windows-style character height is the em square, which is exactly what a pixel size
  // sets in Qt, so the height becomes the pixel size; the line height the reader
  // measures is then ascent + descent, about 1.36 of it for Open Sans.
  void SetPageHeight(int height);
  const QFont& Font(platform::PageFont font) const;
};

// Registers the carried faces with the font database, once per process; false when a
// face could not be loaded (the page then falls back to the system's sans serif).
bool LoadPageFaces();

// What a page shows before the reader has chosen a size: 21 pixels, 16 points at 96 dpi.
inline constexpr int kDefaultPageFontHeight = 21;

}  // namespace qf::shell::qt
