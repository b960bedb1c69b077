#include "shell/qt/child_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "resources/bitmap_catalog.h"
#include "shell/qt/control_widgets.h"
#include "shell/qt/painter_canvas.h"

namespace qf::shell::qt {

ChildControls::~ChildControls() {
  for (auto& [handle, widget] : widgets_) delete widget.data();
  for (auto& spares : spares_)
    for (QPointer<QWidget>& widget : spares) delete widget.data();
}

ChildControls::Kind ChildControls::KindOf(QWidget* widget) {
  if (qobject_cast<PageEditBox*>(widget)) return EditBoxes;
  if (qobject_cast<OwnerDrawnButton*>(widget)) return OwnerDrawn;
  if (qobject_cast<QCheckBox*>(widget)) return CheckBoxes;
  return PushButtons;
}

QWidget* ChildControls::TakeSpare(Kind kind) {
  std::vector<QPointer<QWidget>>& spares = spares_[size_t(kind)];
  while (!spares.empty()) {
    QPointer<QWidget> widget = spares.back();
    spares.pop_back();
    if (widget && widget->parentWidget() == page_) return widget;
  }
  return nullptr;
}

// Connected once for the widget's life: a click sends the id of the control the widget
// serves now, and nothing while it serves none.
void ChildControls::ConnectClicks(QAbstractButton* button) {
  const EventTarget* target = &target_;
  QObject::connect(button, &QAbstractButton::clicked, button, [target, button] {
    const QVariant id = button->property("controlId");
    if (id.isValid() && target->events) target->events->OnCommand(id.toInt(), 0);
  });
}

QWidget* ChildControls::Parent() {
  if (!page_) lastFailure_ = "the page window does not exist";
  return page_;
}

QWidget* ChildControls::Widget(platform::ControlHandle control) const {
  const auto found = widgets_.find(control.value);
  return found == widgets_.end() ? nullptr : found->second.data();
}

// A kept widget is put where a new one would be: on top of its siblings and last in
// the order Tab goes through.
platform::ControlHandle ChildControls::Adopt(QWidget* widget, int id, const platform::Rect& at) {
  widget->setGeometry(ToQRect(at));
  widget->setProperty("controlId", id);
  widget->raise();
  if (QWidget* last = widget->window()->previousInFocusChain(); last != widget) QWidget::setTabOrder(last, widget);
  widget->show();
  const int handle = nextHandle_++;
  widgets_[handle] = widget;
  return {handle};
}

platform::ControlHandle ChildControls::CreateEditBox(int id, const platform::Rect& at, int limit) {
  QWidget* parent = Parent();
  if (!parent) return {};
  if (limit < 0) {
    lastFailure_ = "an edit box cannot take a negative number of characters";
    return {};
  }
  auto* box = Spare<PageEditBox>(EditBoxes);
  if (box) box->Reuse(id);
  else box = new PageEditBox(id, target_, parent);
  box->setMaxLength(std::max(limit, 0));
  box->setFont(fonts_.window);
  // The page asks its question in the text before the box; the box itself takes the answer.
  box->setAccessibleName(QStringLiteral("Answer"));
  return Adopt(box, id, at);
}

platform::ControlHandle ChildControls::CreateButton(platform::ButtonStyle style, int id, const platform::Rect& at,
                                                 std::string_view caption) {
  QWidget* parent = Parent();
  if (!parent) return {};
  QAbstractButton* button = nullptr;
  bool made = false;
  switch (style) {
    case platform::ButtonStyle::PushButton: {
      auto* push = Spare<QPushButton>(PushButtons);
      if (!push) {
        push = new QPushButton(parent);
        made = true;
      }
      push->setText(BookText(caption));
      push->setDown(false);
      push->setDefault(true);
      button = push;
      break;
    }
    case platform::ButtonStyle::TextButton:
    case platform::ButtonStyle::PictureButton: {
      const bool bordered = style == platform::ButtonStyle::TextButton;
      auto* owned = Spare<OwnerDrawnButton>(OwnerDrawn);
      if (owned) {
        owned->Reuse(id, bordered);
      } else {
        owned = new OwnerDrawnButton(id, bordered, target_, fonts_, bitmaps_, parent);
        made = true;
      }
      owned->setAccessibleName(BookText(caption));
      button = owned;
      break;
    }
    case platform::ButtonStyle::CheckBox: {
      auto* check = Spare<QCheckBox>(CheckBoxes);
      if (!check) {
        check = new QCheckBox(parent);
        made = true;
      }
      check->setText(BookText(caption));
      check->setDown(false);
      check->setChecked(false);
      button = check;
      break;
    }
  }
  if (!button) {
    lastFailure_ = "no such kind of button";
    return {};
  }
  if (made) ConnectClicks(button);
  return Adopt(button, id, at);
}

void ChildControls::SetButtonPicture(platform::ControlHandle button, int resourceId) {
  QWidget* widget = Widget(button);
  if (!widget) return;
  const std::string_view name = resources::BitmapName(resourceId);
  widget->setAccessibleName(name.empty() ? QStringLiteral("picture") : BookText(name));
}

void ChildControls::DescribeControl(platform::ControlHandle control, std::string_view description) {
  if (QWidget* widget = Widget(control)) widget->setAccessibleDescription(BookText(description));
}

void ChildControls::MoveControl(platform::ControlHandle control, const platform::Rect& to) {
  if (QWidget* widget = Widget(control)) widget->setGeometry(ToQRect(to));
}

void ChildControls::ShowControl(platform::ControlHandle control, bool visible) {
  if (QWidget* widget = Widget(control)) widget->setVisible(visible);
}

// Every paint gives the page's edit box the focus, but never takes it from a page button
// the reader moved to: not from one reached with Tab, and not from one being pressed (a
// button that loses the focus while pressed lets go of the click, and pressing a button
// moves the focus, which repaints the edit box and the page behind it).
void ChildControls::FocusControl(platform::ControlHandle control) {
  QWidget* widget = Widget(control);
  if (!widget) return;
  const auto* chosen = qobject_cast<OwnerDrawnButton*>(QApplication::focusWidget());
  if (chosen && chosen != widget && chosen->focusChosen()) return;
  widget->setFocus(Qt::OtherFocusReason);
}

void ChildControls::DestroyControl(platform::ControlHandle control) {
  const auto found = widgets_.find(control.value);
  if (found == widgets_.end()) return;
  if (QWidget* widget = found->second) {
    // Its own click or key may be what is being handled: gone from sight and from the
    // reader now, and kept for the next control of its kind rather than deleted.
    widget->hide();
    widget->setProperty("controlId", QVariant());
    if (auto* box = qobject_cast<PageEditBox*>(widget)) box->setEnabled(false);
    spares_[size_t(KindOf(widget))].emplace_back(widget);
  }
  widgets_.erase(found);
}

int ChildControls::ControlText(platform::ControlHandle control, std::span<char> buffer) {
  if (buffer.empty()) return 0;
  QString text;
  if (auto* box = qobject_cast<QLineEdit*>(Widget(control))) text = box->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(Widget(control))) text = button->text();
  const QByteArray bytes = text.toLatin1();
  const size_t length = std::min(size_t(bytes.size()), buffer.size() - 1);
  std::memcpy(buffer.data(), bytes.data(), length);
  buffer[length] = '\0';
  return int(length);
}

void ChildControls::SetChecked(platform::ControlHandle control, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(Widget(control))) {
    button->setCheckable(true);
    button->setChecked(checked);
  }
}

bool ChildControls::IsChecked(platform::ControlHandle control) {
  const auto* button = qobject_cast<QAbstractButton*>(Widget(control));
  return button && button->isChecked();
}

}  // namespace qf::shell::qt
