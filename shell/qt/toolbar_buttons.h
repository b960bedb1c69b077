#pragma once
// The six bitmap buttons along the bottom of the client area. They take the keyboard
// focus from the keyboard only (Tab, F6), so that the page keys keep working after a
// click; each says its keys in its tooltip and to a screen reader.
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <map>
#include <vector>

#include "platform/platform.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/event_target.h"

namespace qf::shell::qt {

class ToolbarButtons : public platform::Toolbar {
public:
  // `moved` runs after a button was placed, with the top edge of the toolbar.
  ToolbarButtons(const EventTarget& target, BitmapStore& bitmaps, std::function<void(int top)> moved)
      : target_(target), bitmaps_(bitmaps), moved_(std::move(moved)) {}

  void SetParent(QWidget* client) { client_ = client; }

  platform::ControlHandle CreateToolbarButton(int id, std::string_view name, int bitmapId,
                                           const platform::Rect& at) override;
  void MoveToolbarButton(platform::ControlHandle button, const platform::Rect& to) override;
  void SetToolbarButton(platform::ControlHandle button, int bitmapId, bool enabled) override;
  void SetToolbarButtonKeys(platform::ControlHandle button, std::string_view keys) override;

  QPushButton* Button(platform::ControlHandle button) const;
  // The buttons from left to right.
  std::vector<QPushButton*> InOrder() const;
  bool Holds(const QWidget* widget) const;
  // The bitmap a button shows now.
  int BitmapId(platform::ControlHandle button) const;

private:
  void ShowBitmap(QPushButton* button, int bitmapId);
  void Placed(const QRect& at);

  const EventTarget& target_;
  BitmapStore& bitmaps_;
  std::function<void(int)> moved_;
  QPointer<QWidget> client_;
  std::map<int, QPointer<QPushButton>> buttons_;
  int nextHandle_ = 1;
};

}  // namespace qf::shell::qt
