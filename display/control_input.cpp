// What the page's controls do when the reader uses them or the window draws them.
#include "display/page_controls.h"

namespace qf::display {

bool PageControls::EditBoxProc(int controlId, platform::Key key) {
  switch (key) {
    case platform::Key::Tab:
    case platform::Key::Enter: window_.SendCommand(controlId, kEditCommit); return true;
    case platform::Key::Up: window_.SendScroll(platform::ScrollRequest::LineUp); return true;
    case platform::Key::Down: window_.SendScroll(platform::ScrollRequest::LineDown); return true;
    default: return false;
  }
}

// Pressed, focused and disabled buttons look the same: the page shows no other state.
void PageControls::DrawPageButton(int controlId, platform::Canvas& canvas, const platform::Rect& itemRect) {
  if (controlId < kHotwordIdBase) return;  // the window system draws those
  const ButtonRecord* record = tables_.buttons.Row(controlId - kHotwordIdBase);
  if (!record) return;
  if (record->bitmap) {
    canvas.DrawBitmap(record->bitmap, {itemRect.left, itemRect.top});
    return;
  }
  canvas.SelectFont(record->bold ? platform::PageFont::Bold : platform::PageFont::Light);
  canvas.DrawTextLine(itemRect, std::string_view(record->caption.data(), size_t(record->length)),
                      platform::HorizontalAlign::Centre, platform::VerticalAlign::Top);
}

}  // namespace qf::display
