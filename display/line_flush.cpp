// Aligning and drawing the line that waits in the line buffer.
#include "display/page_layout.h"

namespace qf::display {

void PageLayout::FlushLine() {
  cursor_.x = LineStart(line_.Width());
  for (int i = 0; i < line_.count(); ++i) {
    const LineItem& item = line_[i];
    switch (item.kind) {
      case Text:
        DrawLineText(item);
        cursor_.x += item.width;
        break;
      case BoldOn: drawing_.lineBold = true; break;
      case BoldOff: drawing_.lineBold = false; break;
      case Tab: cursor_.x += item.width; break;
      case Picture:
        DrawLinePicture(item);
        cursor_.x += item.width;
        break;
      case EditBox:
        if (EditBoxRecord* box = tables_.editBoxes.Row(item.index)) {
          const platform::ControlHandle window = tables_.editBoxes.Window(item.index);
          PutControl(window, box->x, box->y, item.width, box->height);
          if (window) {
            controls_.FocusControl(window);
            if (!draws_) record_.Focus(window);
          }
        }
        cursor_.x += item.width + 2;
        break;
      case Button:
        if (ButtonRecord* button = tables_.buttons.Row(item.index)) {
          PutControl(tables_.buttons.Window(item.index), button->x, button->y, item.width, button->height);
          cursor_.x += item.width + (button->bitmap ? 0 : 2);
        }
        break;
      default: break;
    }
  }
  line_.Clear();
  lineText_.Clear();
}

// A centred line is centred on half the right limit, not in the band between the margins
// that a line drawn at once uses; the gaps after controls are not counted.
int32_t PageLayout::LineStart(int32_t lineWidth) const {
  switch (drawing_.alignment) {
    case AlignCentred: return (cursor_.rightLimit - lineWidth) / 2;
    case AlignRightEdge: return cursor_.rightLimit - lineWidth;
    default: return cursor_.leftMargin;
  }
}

void PageLayout::DrawLineText(const LineItem& item) {
  const platform::Rect band{cursor_.x, cursor_.y, cursor_.rightLimit, cursor_.y + cursor_.lineHeight};
  const platform::PageFont font = drawing_.lineBold ? platform::PageFont::Bold : platform::PageFont::Light;
  const std::string_view text(item.text, size_t(item.index));
  if (!draws_) return record_.Text(band, text, font, platform::HorizontalAlign::Left, platform::VerticalAlign::Centre);
  canvas_->SelectFont(font);
  canvas_->DrawTextLine(band, text, platform::HorizontalAlign::Left, platform::VerticalAlign::Centre);
}

// Pictures stand at the top of their line; text is centred in it.
void PageLayout::DrawLinePicture(const LineItem& item) {
  if (!draws_) return record_.Bitmap(item.index, {cursor_.x, cursor_.y});
  const platform::BitmapHandle bitmap = bitmaps_.LoadBitmap(item.index);
  if (!bitmap) return;
  canvas_->DrawBitmap(bitmap, {cursor_.x, cursor_.y});
  bitmaps_.FreeBitmap(bitmap);
}

// Shown only while its bottom edge stays above the toolbar; moved, without repainting,
// only when it stands elsewhere, and then the window is painted once more. A row whose
// window could not be made is placed all the same: only the window calls are left out.
void PageLayout::PutControl(platform::ControlHandle window, int32_t& recordX, int32_t& recordY, int32_t width,
                            int32_t height) {
  if (window) {
    const bool shown = cursor_.y + height < frame_.toolbarTop();
    controls_.ShowControl(window, shown);
    if (!draws_) record_.Show(window, shown);
  }
  if (recordX == cursor_.x && recordY == cursor_.y) return;
  recordX = cursor_.x;
  recordY = cursor_.y;
  if (window) controls_.MoveControl(window, {cursor_.x, cursor_.y, cursor_.x + width, cursor_.y + height});
  repaintAgain_ = true;
}

}  // namespace qf::display
