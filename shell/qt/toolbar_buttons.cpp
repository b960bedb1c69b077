#include "shell/qt/toolbar_buttons.h"

#include <QIcon>

#include "shell/qt/painter_canvas.h"

namespace qf::shell::qt {

QPushButton* ToolbarButtons::Button(platform::ControlHandle button) const {
  const auto found = buttons_.find(button.value);
  return found == buttons_.end() ? nullptr : found->second.data();
}

int ToolbarButtons::BitmapId(platform::ControlHandle button) const {
  const QPushButton* found = Button(button);
  return found ? found->property("bitmapId").toInt() : 0;
}

// The disabled bitmaps are drawn for the purpose: shown as they are, not greyed by Qt.
void ToolbarButtons::ShowBitmap(QPushButton* button, int bitmapId) {
  // Most page turns leave a button's bitmap as it was.
  if (button->property("bitmapId").toInt() == bitmapId && !button->icon().isNull()) return;
  const QPixmap pixmap = bitmaps_.Pixmap(bitmapId);
  QIcon icon;
  icon.addPixmap(pixmap, QIcon::Normal);
  icon.addPixmap(pixmap, QIcon::Disabled);
  button->setIcon(icon);
  if (!pixmap.isNull()) button->setIconSize(pixmap.size());
  button->setProperty("bitmapId", bitmapId);
}

void ToolbarButtons::Placed(const QRect& at) {
  if (moved_) moved_(at.top());
}

platform::ControlHandle ToolbarButtons::CreateToolbarButton(int id, std::string_view caption, int bitmapId,
                                                         const platform::Rect& at) {
  if (!client_) return {};
  auto* button = new QPushButton(client_);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAccessibleName(BookText(caption));
  button->setProperty("controlId", id);
  ShowBitmap(button, bitmapId);
  button->setGeometry(ToQRect(at));
  const EventTarget* target = &target_;
  QObject::connect(button, &QPushButton::clicked, button, [target, id] {
    if (target->events) target->events->OnCommand(id, 0);
  });
  button->show();
  const int handle = nextHandle_++;
  buttons_[handle] = button;
  Placed(button->geometry());
  return {handle};
}

void ToolbarButtons::MoveToolbarButton(platform::ControlHandle button, const platform::Rect& to) {
  if (QPushButton* found = Button(button)) {
    found->setGeometry(ToQRect(to));
    found->update();
    Placed(found->geometry());
  }
}

void ToolbarButtons::SetToolbarButton(platform::ControlHandle button, int bitmapId, bool enabled) {
  if (QPushButton* found = Button(button)) {
    ShowBitmap(found, bitmapId);
    found->setEnabled(enabled);
  }
}

}  // namespace qf::shell::qt
