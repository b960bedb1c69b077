#pragma once
// The argument readers of the reader's command interpreter, over a command's text, each
// also telling where in the text it read.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "compiler/command_reading.h"

namespace qf::compiler {

class ArgumentCursor {
public:
  explicit ArgumentCursor(std::string_view text) : text_(text) {}

  size_t cursor = 1;  // just after the letter
  std::string_view text() const { return text_; }
  char Current() const { return cursor < text_.size() ? text_[cursor] : '\0'; }
  char Next() const { return cursor + 1 < text_.size() ? text_[cursor + 1] : '\0'; }
  bool AtEnd() const { return cursor >= text_.size(); }
  void Advance() {
    if (cursor <= text_.size()) ++cursor;
  }
  void StepOver(char c) {
    if (Current() == c) Advance();
  }
  // The argument may follow the letter directly or after one blank.
  void SkipOptionalBlank() {
    if (text_.size() > 1 && text_[1] == ' ') cursor = 2;
  }
  // False when `c` does not occur: the cursor then ends past the text.
  bool SkipPast(char c) {
    while (!AtEnd() && Current() != c) Advance();
    bool found = !AtEnd();
    Advance();
    return found;
  }

  struct Number {
    long long value = 0;
    bool digits = false;  // false: the reader reads 0 here
    CommandSpan span;
  };
  // Digits, '+' and '-', any '-' making the number negative, as the reader reads them.
  Number ReadNumber() {
    Number n;
    n.span.begin = cursor;
    bool negative = false;
    for (char c = Current(); (c >= '0' && c <= '9') || c == '+' || c == '-'; c = Current()) {
      if (c == '-') negative = true;
      else if (c != '+' && n.value < 1000000000) n.value = n.value * 10 + (c - '0');
      if (c >= '0' && c <= '9') n.digits = true;
      Advance();
    }
    if (negative) n.value = -n.value;
    n.span.end = cursor;
    return n;
  }
  // The text up to `close`; the cursor ends past `close`. From past the end, nothing.
  std::string_view ReadDelimited(char close) {
    const size_t begin = std::min(cursor, text_.size());
    while (!AtEnd() && Current() != close) Advance();
    std::string_view read = text_.substr(begin, cursor - begin);
    Advance();
    return read;
  }

private:
  std::string_view text_;
};

}  // namespace qf::compiler
