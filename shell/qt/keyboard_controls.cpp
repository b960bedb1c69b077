/*
 * Keyboard behaviour shared by the window's controls: a focus ring, and Enter pressing a button.
 */
#include "shell/qt/keyboard_controls.h"

#include <QPen>

namespace qf::shell::qt {

void DrawFocusRing(QPainter& painter, const QRect& ring) {
  // A ring narrower or shorter than two pixels is not drawn.
  if (ring.width() < 2 || ring.height() < 2) return;
  painter.save();
  // Dots XORed with white flip their colour bits.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(ring);
  painter.restore();
}

bool EnterPresses(QAbstractButton* button, QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) return false;
  event->accept();
  // A repeat, or a disabled button, still takes the key and returns true, so a held key presses
  // only once.
  if (!event->isAutoRepeat() && button->isEnabled()) button->click();
  return true;
}

}  // namespace qf::shell::qt
