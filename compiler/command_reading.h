#pragma once
// Reads one command the way the reader's command interpreter reads it, without running
// it: what it names (targets, pictures, restart points, sounds, variables), whether it
// opens a block, and what in it the reader would misread, ignore or refuse.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qf::compiler {

// A place in the command text (the characters between '<' and '>'): [begin, end).
struct CommandSpan {
  size_t begin = 0, end = 0;
};

struct CommandUse {
  enum Kind { Target, Picture, RestartPoint, Sound };
  Kind kind;
  long long value;
  CommandSpan span;
};

struct CommandProblem {
  CommandSpan span;
  std::string message;
  bool quoteSpan = false;  // the message follows a quote of the span, as the author wrote it
};

// What the reader puts on the page for a hotword: a button with a caption (or a
// variable's value as its caption), a picture button, or an edit box for typed answers.
enum class HotwordControl { None, Caption, Picture, EditBox };

struct CommandReading {
  bool conditional = false;  // opens a block: O, o, E, u
  int title = 0;             // 1: opens title mode (H), -1: closes it (J)
  HotwordControl control = HotwordControl::None;
  CommandSpan caption;  // a quoted caption's text, without its quotes
  std::vector<CommandUse> uses;
  std::vector<CommandProblem> problems;
};

CommandReading ReadCommand(std::string_view command);

}  // namespace qf::compiler
