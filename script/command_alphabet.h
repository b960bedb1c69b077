#pragma once
// The command alphabet of the markup: which letters name a command, and the shape of the
// arguments each reads. The interpreter and the book compiler both read this one table.
#include <cstdint>

namespace qf::script {

enum class ArgumentShape : uint8_t {
  Unknown,       // not a command letter: the reader ignores the whole command
  None,          // nothing after the letter
  Sound,         // a blank, then a sound number
  Picture,       // a blank, then a picture number
  Alignment,     // a blank, then 0, 1 or 2
  Link,          // a blank, then a paragraph reference
  Variable,      // %variable
  SaveRestart,   // *restart point
  Condition,     // a condition, up to the end of the command
  Control,       // a blank, then "caption", $picture or %variable, then a target
  Possession,    // %variable, then optionally a control and its target
  Assignment,    // %variable value, then optionally a control and its target
  Chances,       // "caption" (chance) target, up to two more (chance) target, an else target
  Answers,       // (answer) target, up to two more (answer) target, an else target
  Restart,       // *restart point "caption" target
};

struct CommandLetter {
  char letter;
  ArgumentShape shape;
  bool opensBlock = false;  // decides whether the block that follows runs
};

inline constexpr CommandLetter kCommandAlphabet[] = {
    {'A', ArgumentShape::Sound},       {'B', ArgumentShape::None},         {'C', ArgumentShape::None},
    {'D', ArgumentShape::None},        {'E', ArgumentShape::None, true},   {'F', ArgumentShape::None},
    {'G', ArgumentShape::None},        {'H', ArgumentShape::None},         {'I', ArgumentShape::None},
    {'J', ArgumentShape::None},        {'K', ArgumentShape::None},         {'L', ArgumentShape::Chances},
    {'M', ArgumentShape::Control},     {'N', ArgumentShape::Possession},   {'O', ArgumentShape::Condition, true},
    {'P', ArgumentShape::None},        {'Q', ArgumentShape::Possession},   {'R', ArgumentShape::Assignment},
    {'S', ArgumentShape::Answers},     {'T', ArgumentShape::None},         {'U', ArgumentShape::None},
    {'V', ArgumentShape::Picture},     {'W', ArgumentShape::Alignment},    {'Y', ArgumentShape::None},
    {'a', ArgumentShape::None},        {'d', ArgumentShape::Chances},      {'g', ArgumentShape::Control},
    {'l', ArgumentShape::Variable},    {'m', ArgumentShape::Control},      {'n', ArgumentShape::Link},
    {'o', ArgumentShape::Condition, true}, {'p', ArgumentShape::Link},     {'r', ArgumentShape::Assignment},
    {'s', ArgumentShape::SaveRestart}, {'u', ArgumentShape::Restart, true}, {'v', ArgumentShape::Picture},
};

// The entry of a letter; Unknown for every byte that names no command.
constexpr CommandLetter CommandLetterOf(unsigned char letter) {
  for (const CommandLetter& entry : kCommandAlphabet)
    if (static_cast<unsigned char>(entry.letter) == letter) return entry;
  return {char(letter), ArgumentShape::Unknown};
}

}  // namespace qf::script
