/*
 * Maps key chords to toolbar commands and commands back to readable key names, each by a linear
 * walk of kToolbarKeys. A command with several entries gets all of their names, joined in table
 * order.
 */
#include "shell/toolbar_keys.h"

namespace qf::shell {
namespace {

const char* KeyName(platform::Key key) {
  using platform::Key;
  switch (key) {
    case Key::Tab: return "Tab";
    case Key::Enter: return "Enter";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::PageUp: return "Page Up";
    case Key::PageDown: return "Page Down";
    case Key::Home: return "Home";
    case Key::End: return "End";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Backspace: return "Backspace";
    case Key::F1: return "F1";
    case Key::F6: return "F6";
    case Key::Letter:
    case Key::Other: break;
  }
  // Letter and Other have no fixed name here; ChordName writes a letter chord's own letter
  // instead.
  return "";
}

std::string ChordName(const platform::KeyChord& chord) {
  std::string name;
  // Modifiers are written in the fixed order Ctrl, Alt, Shift: {Home, Alt} reads "Alt+Home".
  if (chord.modifiers & platform::KeyChord::Control) name += "Ctrl+";
  if (chord.modifiers & platform::KeyChord::Alt) name += "Alt+";
  if (chord.modifiers & platform::KeyChord::Shift) name += "Shift+";
  if (chord.key == platform::Key::Letter) name += chord.letter;
  else name += KeyName(chord.key);
  return name;
}

}  // namespace

int ToolbarCommandOf(const platform::KeyChord& chord) {
  for (const ToolbarKey& key : kToolbarKeys)
    if (key.chord == chord) return key.command;
  return 0;
}

std::string KeysOf(int command) {
  std::string keys;
  for (const ToolbarKey& key : kToolbarKeys) {
    if (key.command != command) continue;
    if (!keys.empty()) keys += " or ";
    keys += ChordName(key.chord);
  }
  return keys;
}

}  // namespace qf::shell
