/*
 * Records the drawing calls of a placing pass in fixed arrays so that Replay can repeat them on a
 * real canvas in the same order. Every recording call takes its slot through Next, and Text also
 * copies its characters into the shared text bytes; the record stays whole only while both have
 * room, and Clear must run before each pass that records.
 */
#include "display/draw_record.h"

#include <cstring>

namespace qf::display {

void DrawRecord::Clear() {
  count_ = 0;
  textUsed_ = 0;
  whole_ = true;
}

DrawRecord::Draw* DrawRecord::Next() {
  // Once spoilt, every later call is refused as well, so a record never keeps a pass with a gap in
  // it; only Clear makes it whole again.
  if (!whole_ || count_ >= kMostDraws) {
    whole_ = false;
    return nullptr;
  }
  return &draws_[size_t(count_++)];
}

void DrawRecord::Text(const platform::Rect& band, std::string_view text, platform::PageFont font,
                      platform::HorizontalAlign horizontal, platform::VerticalAlign vertical) {
  // Spoiling first makes Next refuse, so no draw points past the kept characters; with 8,190 bytes
  // used, a 3-character text spoils it.
  if (text.size() > size_t(kTextBytes - textUsed_)) whole_ = false;
  Draw* draw = Next();
  if (!draw) return;
  std::memcpy(text_.data() + textUsed_, text.data(), text.size());
  *draw = {Kind::Text, uint8_t(font), uint8_t(horizontal), uint8_t(vertical), band, textUsed_, int32_t(text.size())};
  textUsed_ += int(text.size());
}

void DrawRecord::Invert(const platform::Rect& area) {
  if (Draw* draw = Next()) *draw = {Kind::Invert, 0, 0, 0, area, 0, 0};
}

void DrawRecord::Bitmap(int resourceId, platform::Point at) {
  if (Draw* draw = Next()) *draw = {Kind::Bitmap, 0, 0, 0, {at.x, at.y, at.x, at.y}, resourceId, 0};
}

void DrawRecord::Show(platform::ControlHandle control, bool visible) {
  if (Draw* draw = Next()) *draw = {Kind::Show, 0, 0, 0, {}, control.value, visible ? 1 : 0};
}

void DrawRecord::Focus(platform::ControlHandle control) {
  if (Draw* draw = Next()) *draw = {Kind::Focus, 0, 0, 0, {}, control.value, 0};
}

void DrawRecord::Replay(platform::Canvas& canvas, platform::Bitmaps& bitmaps, platform::Controls& controls) const {
  for (int i = 0; i < count_; ++i) {
    const Draw& draw = draws_[size_t(i)];
    switch (draw.kind) {
      case Kind::Text:
        canvas.SelectFont(platform::PageFont(draw.font));
        canvas.DrawTextLine(draw.rect, std::string_view(text_.data() + draw.value, size_t(draw.length)),
                            platform::HorizontalAlign(draw.horizontal), platform::VerticalAlign(draw.vertical));
        break;
      case Kind::Invert: canvas.InvertRect(draw.rect); break;
      case Kind::Bitmap:
        // Loaded and freed around the drawing, as the layout does.
        if (const platform::BitmapHandle bitmap = bitmaps.LoadBitmap(draw.value)) {
          canvas.DrawBitmap(bitmap, {draw.rect.left, draw.rect.top});
          bitmaps.FreeBitmap(bitmap);
        }
        break;
      case Kind::Show: controls.ShowControl({draw.value}, draw.length != 0); break;
      case Kind::Focus: controls.FocusControl({draw.value}); break;
    }
  }
}

}  // namespace qf::display
