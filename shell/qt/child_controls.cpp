#include "shell/qt/child_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <utility>

#include "resources/bitmap_catalog.h"
#include "shell/qt/control_widgets.h"
#include "shell/qt/painter_canvas.h"

namespace qf::shell::qt {

ChildControls::~ChildControls() {
  for (auto& [handle, control] : widgets_) delete control.widget.data();
  for (auto& spares : spares_)
    for (QPointer<QWidget>& widget : spares) delete widget.data();
}

void ChildControls::Serve(QWidget* widget, int id) {
  switch (KindOf(widget)) {
    case EditBoxes: static_cast<PageEditBox*>(widget)->served.Serve(id); break;
    case OwnerDrawn: static_cast<OwnerDrawnButton*>(widget)->served.Serve(id); break;
    case CheckBoxes: static_cast<PageCheckBox*>(widget)->served.Serve(id); break;
    case PushButtons: static_cast<PagePushButton*>(widget)->served.Serve(id); break;
    case kKinds: break;
  }
}

ChildControls::Kind ChildControls::KindOf(QWidget* widget) {
  if (qobject_cast<PageEditBox*>(widget)) return EditBoxes;
  if (qobject_cast<OwnerDrawnButton*>(widget)) return OwnerDrawn;
  if (qobject_cast<PageCheckBox*>(widget)) return CheckBoxes;
  return PushButtons;
}

// A kept widget still shown is taken first, in the order kept: the same page built again
// finds each widget where it stood. Otherwise the last one hidden.
QWidget* ChildControls::TakeSpare(Kind kind) {
  std::vector<QPointer<QWidget>>& spares = spares_[size_t(kind)];
  std::erase_if(spares, [this](const QPointer<QWidget>& widget) { return !widget || widget->parentWidget() != page_; });
  if (spares.empty()) return nullptr;
  auto chosen = std::find_if(spares.begin(), spares.end(), [](const QPointer<QWidget>& widget) { return !widget->isHidden(); });
  if (chosen == spares.end()) chosen = spares.end() - 1;
  QWidget* widget = *chosen;
  spares.erase(chosen);
  return widget;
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
  return found == widgets_.end() ? nullptr : found->second.widget.data();
}

platform::ControlHandle ChildControls::HandleOf(const QWidget* widget) const {
  for (const auto& [handle, control] : widgets_)
    if (widget && control.widget == widget) return {handle};
  return {};
}

std::vector<QWidget*> ChildControls::PageOrder() const {
  std::vector<QWidget*> order;
  for (const auto& [handle, control] : widgets_)
    if (control.widget) order.push_back(control.widget);
  return order;
}

ChildControls::Control* ChildControls::Find(platform::ControlHandle control) {
  const auto found = widgets_.find(control.value);
  return found == widgets_.end() || !found->second.widget ? nullptr : &found->second;
}

bool ChildControls::HoldsFocus(const QWidget* widget) {
  const QWidget* focused = QApplication::focusWidget();
  return focused && (focused == widget || widget->isAncestorOf(focused));
}

// Hiding the focused widget moves the focus to the next one shown: every hide asked for
// before is done first, so that the focus goes where it went when each hide was done at
// once.
void ChildControls::HideNow(QWidget* widget) {
  if (widget->isHidden()) return;
  Settle();
  widget->hide();
}

void ChildControls::Settle() {
  if (!unsettled_) return;
  unsettled_ = false;
  for (auto& [handle, control] : widgets_) {
    if (!control.widget) continue;
    if (std::exchange(control.moving, false)) control.widget->setGeometry(control.place);
    if (std::exchange(control.hiding, false)) control.widget->hide();
  }
  if (std::exchange(restack_, false)) Restack();
  for (std::vector<QPointer<QWidget>>& spares : spares_) {
    for (const QPointer<QWidget>& widget : spares) {
      if (!widget || widget->isHidden()) continue;
      widget->hide();
      if (auto* box = qobject_cast<PageEditBox*>(widget.data())) box->setEnabled(false);
    }
  }
}

// Each control stands above those made before it, as a new widget would; raised only when
// they are out of that order, since raising a shown widget repaints it.
void ChildControls::Restack() {
  const QObjectList& children = page_->children();
  qsizetype below = -1;
  bool ordered = true;
  for (const auto& [handle, control] : widgets_) {
    const qsizetype at = children.indexOf(control.widget.data());
    if (at < below) ordered = false;
    below = at;
  }
  if (ordered) return;
  for (const auto& [handle, control] : widgets_)
    if (control.widget) control.widget->raise();
}

// A widget shown is moved when settled, so that one moved twice in a turn (made, then
// placed by the layout) repaints once; a hidden one at once.
void ChildControls::Place(Control& control, const QRect& at) {
  QWidget* widget = control.widget;
  control.moving = !widget->isHidden() && at != widget->geometry();
  if (widget->isHidden()) {
    widget->setGeometry(at);
  } else if (control.moving) {
    control.place = at;
    unsettled_ = true;
  }
}

// A kept widget is put where a new one would be: on top of its siblings and last in
// the order Tab goes through.
platform::ControlHandle ChildControls::Adopt(QWidget* widget, int id, const platform::Rect& at) {
  const int handle = nextHandle_++;
  Control& control = widgets_[handle];
  control.widget = widget;
  Serve(widget, id);
  if (widget->isHidden()) {
    widget->setGeometry(ToQRect(at));
    widget->raise();
  } else {
    Place(control, ToQRect(at));
    restack_ = unsettled_ = true;
  }
  if (QWidget* last = widget->window()->previousInFocusChain(); last != widget) QWidget::setTabOrder(last, widget);
  if (widget->isHidden()) widget->show();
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
      auto* push = Spare<PagePushButton>(PushButtons);
      if (!push) {
        push = new PagePushButton(parent);
        made = true;
      }
      push->setText(BookText(caption));
      push->setDown(false);
      push->setDefault(true);
      // In the page's own face; the page measured it in the bold one, so it has room.
      push->setFont(fonts_.light);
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
      auto* check = Spare<PageCheckBox>(CheckBoxes);
      if (!check) {
        check = new PageCheckBox(parent);
        made = true;
      }
      check->setText(BookText(caption));
      check->setDown(false);
      check->setChecked(false);
      check->setFont(fonts_.light);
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
  if (auto* owned = qobject_cast<OwnerDrawnButton*>(widget)) owned->SetPicture(resourceId);
  const std::string_view name = resources::BitmapName(resourceId);
  widget->setAccessibleName(name.empty() ? QStringLiteral("picture") : BookText(name));
}

void ChildControls::DescribeControl(platform::ControlHandle control, std::string_view description) {
  if (QWidget* widget = Widget(control)) widget->setAccessibleDescription(BookText(description));
}

void ChildControls::NameControl(platform::ControlHandle control, std::string_view name) {
  if (QWidget* widget = Widget(control)) widget->setAccessibleName(BookText(name));
}

void ChildControls::MoveControl(platform::ControlHandle control, const platform::Rect& to) {
  if (Control* moved = Find(control)) Place(*moved, ToQRect(to));
}

void ChildControls::ShowControl(platform::ControlHandle control, bool visible) {
  Control* shown = Find(control);
  if (!shown) return;
  QWidget* widget = shown->widget;
  shown->hiding = false;
  if (visible) {
    if (!widget->isHidden()) return;
    if (std::exchange(shown->moving, false)) widget->setGeometry(shown->place);
    widget->show();
  } else if (!widget->isHidden()) {
    if (HoldsFocus(widget)) return HideNow(widget);
    shown->hiding = true;
    unsettled_ = true;
  }
}

// Every paint gives the page's edit box the focus, but never takes it from a button the
// reader moved to: not from one reached with Tab, and not from one being pressed (a
// button that loses the focus while pressed lets go of the click, and pressing a button
// moves the focus, which repaints the edit box and the page behind it). A button of the
// toolkit's own look (the toolbar's, a built-in page's) has the focus only when the
// reader gave it.
void ChildControls::FocusControl(platform::ControlHandle control) {
  QWidget* widget = Widget(control);
  if (!widget) return;
  Settle();
  QWidget* focused = QApplication::focusWidget();
  if (focused && focused != widget && qobject_cast<QAbstractButton*>(focused)) {
    const auto* drawn = qobject_cast<OwnerDrawnButton*>(focused);
    if (!drawn || drawn->focusChosen()) return;
  }
  widget->setFocus(Qt::OtherFocusReason);
}

void ChildControls::DestroyControl(platform::ControlHandle control) {
  const auto found = widgets_.find(control.value);
  if (found == widgets_.end()) return;
  if (QWidget* widget = found->second.widget) {
    // Its own click or key may be what is being handled: gone from the reader now, from
    // sight when settled (at once if it has the focus), and kept for the next control of
    // its kind rather than deleted.
    Serve(widget, -1);
    if (!widget->isHidden() && !HoldsFocus(widget)) {
      unsettled_ = true;
    } else {
      HideNow(widget);
      if (auto* box = qobject_cast<PageEditBox*>(widget)) box->setEnabled(false);
    }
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
