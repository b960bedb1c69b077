#pragma once
// A Canvas over a QPainter: one paint of the page, one owner-drawn button, or (without a
// painter) measuring only. Texts are the book's 8-bit characters, read as Latin-1 for
// drawing and measuring alike, so a measured width is always the drawn one.
#include <QFont>
#include <QPainter>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/ink_rows.h"
#include "shell/qt/page_fonts.h"

namespace qf::shell::qt {

class PainterCanvas : public platform::Canvas {
public:
  // `painter` may be null: the canvas then measures and draws nothing. `erase` is the area
  // ErasePage whitens (the painted widget's rectangle).
  PainterCanvas(const PageFonts& fonts, BitmapStore& bitmaps, QPainter* painter, const QRect& erase);

  void SelectFont(platform::PageFont font) override;
  platform::Size TextExtent(std::string_view text) override;
  void DrawTextLine(const platform::Rect& band, std::string_view text, platform::HorizontalAlign horizontal,
                    platform::VerticalAlign vertical) override;
  void InvertRect(const platform::Rect& area) override;
  void DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) override;
  void ErasePage() override;

  // Draws every line as the toolkit shapes it, for comparing with the shaped words.
  void ShapeEveryLine() { shapeEveryLine_ = true; }
  // The first ErasePage whitens only `stale` (where the device is known to be white
  // elsewhere) instead of all it was given.
  void WhitenFirst(const InkRows& stale) { stale_ = &stale; }
  // Everything drawn is also added to `rows`, a line with room for its ink to reach
  // past its advance.
  void RecordInto(InkRows& rows) { record_ = &rows; }

private:
  // Draws the line from its words' shapes; false when the toolkit must draw it. `ink`
  // is where its pixels may land.
  bool DrawShaped(const QRect& band, std::string_view text, platform::HorizontalAlign horizontal,
                  platform::VerticalAlign vertical, QRect& ink);
  void Drew(const QRect& area);
  const QRect& Reachable();

  const PageFonts& fonts_;
  BitmapStore& bitmaps_;
  QPainter* painter_;
  std::optional<QRect> reachable_;  // once asked
  qreal ratio_ = 0;  // the device's pixels to the logical pixel, asked once per paint; 0 until then
  QRect erase_;
  QRect drawn_;  // the bounds of what was drawn since the last erase
  const InkRows* stale_ = nullptr;
  InkRows* record_ = nullptr;
  bool shapeEveryLine_ = false;
  platform::PageFont font_ = platform::PageFont::Window;
  // The last text measured, in which font, and its width unrounded.
  struct Measured {
    QFont font;
    std::string text;
    qreal width = 0;
  } last_;
};

QRect ToQRect(const platform::Rect& rect);
platform::Rect FromQRect(const QRect& rect);
QString BookText(std::string_view text);

}  // namespace qf::shell::qt
