// What the page's controls do when the reader uses them or the window draws them.
#include "display/page_controls.h"

namespace qf::display {

bool PageControls::EditBoxProc(int controlId, shell::Key key) {
  switch (key) {
    case shell::Key::Tab:
    case shell::Key::Enter: window_.SendCommand(controlId, kEditCommit); return true;
    case shell::Key::Up: window_.SendScroll(shell::ScrollRequest::LineUp); return true;
    case shell::Key::Down: window_.SendScroll(shell::ScrollRequest::LineDown); return true;
    default: return false;
  }
}

// Pressed, focused and disabled buttons look the same: the page shows no other state.
void PageControls::DrawPageButton(int controlId, shell::Canvas& canvas, const shell::Rect& itemRect) {
  if (controlId < kHotwordIdBase) return;  // the window system draws those
  const ButtonRecord* record = tables_.buttons.Row(controlId - kHotwordIdBase);
  if (!record) return;
  if (record->bitmap) {
    canvas.DrawBitmap(record->bitmap, {itemRect.left, itemRect.top});
    return;
  }
  canvas.SelectFont(record->bold ? shell::PageFont::Bold : shell::PageFont::Light);
  canvas.DrawTextLine(itemRect, std::string_view(record->caption.data(), size_t(record->length)),
                      shell::HorizontalAlign::Centre, shell::VerticalAlign::Top);
}

}  // namespace qf::display
