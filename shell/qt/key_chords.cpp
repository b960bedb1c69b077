/*
 * Turns the reader's key chords into Qt key sequences: QtKeyOf maps the key to a Qt key code, with
 * 0 for any key it has no code for, and SequenceOf adds the modifiers.
 */
#include "shell/qt/key_chords.h"

namespace qf::shell::qt {
namespace {

int QtKeyOf(const platform::KeyChord& chord) {
  using platform::Key;
  switch (chord.key) {
    case Key::Tab: return Qt::Key_Tab;
    case Key::Enter: return Qt::Key_Return;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Backspace: return Qt::Key_Backspace;
    case Key::F1: return Qt::Key_F1;
    case Key::F6: return Qt::Key_F6;
    // Qt's letter codes run in order, so 'C' gives Qt::Key_A + 2; a lowercase letter gives 0 and
    // so an empty sequence.
    case Key::Letter: return chord.letter >= 'A' && chord.letter <= 'Z' ? Qt::Key_A + (chord.letter - 'A') : 0;
    case Key::Other: break;
  }
  return 0;
}

}  // namespace

QKeySequence SequenceOf(const platform::KeyChord& chord) {
  const int key = QtKeyOf(chord);
  if (key == 0) return {};
  Qt::KeyboardModifiers modifiers;
  // Each platform modifier bit maps to its Qt modifier; any other bits are dropped.
  if (chord.modifiers & platform::KeyChord::Shift) modifiers |= Qt::ShiftModifier;
  if (chord.modifiers & platform::KeyChord::Control) modifiers |= Qt::ControlModifier;
  if (chord.modifiers & platform::KeyChord::Alt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

}  // namespace qf::shell::qt
