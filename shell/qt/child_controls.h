#pragma once
// The page's controls as real child widgets of the page area, addressed by handle.
#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <map>
#include <vector>

#include "platform/platform.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/event_target.h"
#include "shell/qt/page_fonts.h"

namespace qf::shell::qt {

class ChildControls : public platform::Controls {
public:
  ChildControls(const EventTarget& target, const PageFonts& fonts, BitmapStore& bitmaps)
      : target_(target), fonts_(fonts), bitmaps_(bitmaps) {}
  ~ChildControls() override;

  // Where the controls live; until it is set every creation fails.
  void SetParent(QWidget* page) { page_ = page; }

  platform::ControlHandle CreateEditBox(int id, const platform::Rect& at, int limit) override;
  platform::ControlHandle CreateButton(platform::ButtonStyle style, int id, const platform::Rect& at,
                                    std::string_view caption) override;
  // A picture button is named after its picture's role in the artwork list.
  void SetButtonPicture(platform::ControlHandle button, int resourceId) override;
  void DescribeControl(platform::ControlHandle control, std::string_view description) override;
  void NameControl(platform::ControlHandle control, std::string_view name) override;
  std::string_view LastFailure() override { return lastFailure_; }
  void MoveControl(platform::ControlHandle control, const platform::Rect& to) override;
  void ShowControl(platform::ControlHandle control, bool visible) override;
  void FocusControl(platform::ControlHandle control) override;
  void DestroyControl(platform::ControlHandle control) override;
  int ControlText(platform::ControlHandle control, std::span<char> buffer) override;
  void SetChecked(platform::ControlHandle control, bool checked) override;
  bool IsChecked(platform::ControlHandle control) override;

  // The widget behind a handle; null once destroyed.
  QWidget* Widget(platform::ControlHandle control) const;
  // The handle a widget serves now; none for a widget kept for the next page.
  platform::ControlHandle HandleOf(const QWidget* widget) const;
  // The widgets of the page's controls in the order they were made, which is the order
  // they stand on the page: those the layout hid below the toolbar too.
  std::vector<QWidget*> PageOrder() const;

  // Hides what the page no longer shows. Until then a control told to hide, or destroyed,
  // stays as it stood, so that a widget serving the next page's control of its kind is
  // not hidden and shown again on every turn: called once the page is painted (before its
  // controls are), after a repaint, after a resize, and at once before the focus could
  // move. A focused control is hidden at once, as the toolkit moves the focus on from it.
  void Settle();

private:
  // The kinds of widget a control may be; a destroyed control's widget is kept for the
  // next control of its kind, so that a page turn makes and deletes none.
  enum Kind { EditBoxes, PushButtons, OwnerDrawn, CheckBoxes, kKinds };
  static Kind KindOf(QWidget* widget);
  // Tells the widget's "controlId": the id it serves now, -1 for none.
  static void Serve(QWidget* widget, int id);
  QWidget* TakeSpare(Kind kind);
  template <typename Widget>
  Widget* Spare(Kind kind) {
    return static_cast<Widget*>(TakeSpare(kind));
  }
  void ConnectClicks(QAbstractButton* button);
  platform::ControlHandle Adopt(QWidget* widget, int id, const platform::Rect& at);
  QWidget* Parent();

  const EventTarget& target_;
  const PageFonts& fonts_;
  BitmapStore& bitmaps_;
  QPointer<QWidget> page_;

  struct Control {
    QPointer<QWidget> widget;
    bool hiding = false;  // told to hide, not yet hidden
    bool moving = false;  // told to stand at `place`, not there yet
    QRect place;
  };
  Control* Find(platform::ControlHandle control);
  void Place(Control& control, const QRect& at);
  void Restack();
  static bool HoldsFocus(const QWidget* widget);
  void HideNow(QWidget* widget);

  std::map<int, Control> widgets_;
  bool unsettled_ = false;
  bool restack_ = false;  // a shown widget took a new control, not yet on top
  std::array<std::vector<QPointer<QWidget>>, kKinds> spares_;
  int nextHandle_ = 1;
  std::string lastFailure_;
};

}  // namespace qf::shell::qt
