#pragma once
// What every control of the window that takes the focus does for the keyboard: it shows a
// ring while it has the focus, and Enter presses it as Space does.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QRect>

namespace qf::shell::qt {

// A dotted ring along `ring`, each dot the inverse of what lies under it, so that it
// stands out from a white page, a grey button face and a picture alike.
void DrawFocusRing(QPainter& painter, const QRect& ring);

// Enter or Return (without Ctrl, Alt or Shift) presses `button`: once, however long the key
// is held. True when the key was one of them.
bool EnterPresses(QAbstractButton* button, QKeyEvent* event);

}  // namespace qf::shell::qt
