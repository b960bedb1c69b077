#pragma once
// The fonts a page is drawn in: the two page faces (Open Sans Light and Bold, carried in
// the program) at the reader's size, and the window's own default font.
#include <QFont>
#include <memory>
#include <string_view>

#include "platform/platform.h"
#include "shell/qt/shaped_words.h"
#include "shell/qt/word_index.h"

namespace qf::shell::qt {

// Widths of the words measured in one font, kept across paints: the layout measures the
// same words at every pass and every page turn, and shaping them is most of its time.
class WordWidths {
public:
  // The width of `text` alone in `font`, shaped only the first time; a change of font
  // starts the table again.
  qreal Width(const QFont& font, std::string_view text);
  int LineHeight(const QFont& font);

private:
  void Use(const QFont& font);
  static constexpr size_t kLongestWord = 40;  // longer texts are shaped every time
  QFont font_;
  int lineHeight_ = 0;
  // Looked up by the text itself: a word measured before costs no copy of it. Past the
  // index's room the table starts again.
  WordIndex index_;
  std::unique_ptr<qreal[]> widths_;  // by the word's number in index_
};

struct PageFonts {
  QFont light;
  QFont bold;
  QFont window;
  // By platform::PageFont; what is measured does not change the fonts.
  mutable WordWidths widths[3];
  WordWidths& Widths(platform::PageFont font) const;
  // By platform::PageFont; the words drawn so far, shaped.
  mutable ShapedWords shapes[3];
  ShapedWords& Shapes(platform::PageFont font) const;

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
