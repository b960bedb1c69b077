/*
 * Maps a Qt key code to the reader's own keys: Return and the keypad's Enter both become Enter,
 * and any key not listed becomes Other.
 */
#include <Qt>

#include "shell/qt/event_target.h"

namespace qf::shell::qt {

platform::Key ReaderKey(int qtKey) {
  using platform::Key;
  switch (qtKey) {
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    default: return Key::Other;
  }
}

}  // namespace qf::shell::qt
