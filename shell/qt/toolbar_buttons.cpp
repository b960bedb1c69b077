#include "shell/qt/toolbar_buttons.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionButton>

#include "shell/qt/keyboard_controls.h"
#include "shell/qt/painter_canvas.h"

namespace qf::shell::qt {
namespace {

// Qt's style keeps a button's drawn frame in its pixmap cache under the identity of the
// palette it was drawn with, and every widget holds its own copy of the same colours:
// the six buttons, of one size and two states, drew their frame six times at the first
// paint. They hand the style one palette while their colours are the same. (Qt 6.4.2; on
// another version tests/qt/toolkit_facts_test.cpp lists this to be measured again.)
class ToolbarButton : public QPushButton {
public:
  using QPushButton::QPushButton;

protected:
  void initStyleOption(QStyleOptionButton* option) const override {
    QPushButton::initStyleOption(option);
    // Made once and kept for the program's life, as the application's own palette is.
    static QPalette* const shared = new QPalette(option->palette);
    if (!(*shared == option->palette)) *shared = option->palette;
    option->palette = *shared;
  }
  // The ring on the face, inside the frame, as a built-in page's button has it.
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    DrawFocusRing(painter, rect().adjusted(2, 2, -3, -3));
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (!EnterPresses(this, event)) QPushButton::keyPressEvent(event);
  }
};

}  // namespace

QPushButton* ToolbarButtons::Button(platform::ControlHandle button) const {
  const auto found = buttons_.find(button.value);
  return found == buttons_.end() ? nullptr : found->second.data();
}

std::vector<QPushButton*> ToolbarButtons::InOrder() const {
  std::vector<QPushButton*> order;
  for (const auto& [handle, button] : buttons_)
    if (button) order.push_back(button);
  return order;
}

bool ToolbarButtons::Holds(const QWidget* widget) const {
  for (const auto& [handle, button] : buttons_)
    if (widget && button == widget) return true;
  return false;
}

int ToolbarButtons::BitmapId(platform::ControlHandle button) const {
  const QPushButton* found = Button(button);
  return found ? found->property("bitmapId").toInt() : 0;
}

// The disabled bitmaps are drawn for the purpose: shown as they are, not greyed by Qt.
void ToolbarButtons::ShowBitmap(QPushButton* button, int bitmapId) {
  // Most page turns leave a button's bitmap as it was.
  if (button->property("bitmapId").toInt() == bitmapId && !button->icon().isNull()) return;
  button->setIcon(bitmaps_.Icon(bitmapId));
  if (const auto size = bitmaps_.BitmapSize(bitmapId)) button->setIconSize(QSize(size->width, size->height));
  button->setProperty("bitmapId", bitmapId);
}

void ToolbarButtons::Placed(const QRect& at) {
  if (moved_) moved_(at.top());
}

platform::ControlHandle ToolbarButtons::CreateToolbarButton(int id, std::string_view name, int bitmapId,
                                                         const platform::Rect& at) {
  if (!client_) return {};
  auto* button = new ToolbarButton(client_);
  button->setFocusPolicy(Qt::TabFocus);
  button->setAccessibleName(BookText(name));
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

void ToolbarButtons::SetToolbarButtonKeys(platform::ControlHandle button, std::string_view keys) {
  QPushButton* found = Button(button);
  if (!found || keys.empty()) return;
  const QString said = BookText(keys);
  found->setToolTip(QStringLiteral("%1 (%2)").arg(found->accessibleName(), said));
  found->setAccessibleDescription(said);
}

// A button pressed from the keyboard that can no longer be pressed (Next on the last page
// it leads to) hands the keys to the page, not to whatever control comes after it.
void ToolbarButtons::SetToolbarButton(platform::ControlHandle button, int bitmapId, bool enabled) {
  if (QPushButton* found = Button(button)) {
    ShowBitmap(found, bitmapId);
    if (!enabled && found->hasFocus()) found->window()->setFocus(Qt::OtherFocusReason);
    found->setEnabled(enabled);
  }
}

}  // namespace qf::shell::qt
