#pragma once
// The characters of one command, without its angle brackets, and the argument readers
// that walk them. Reads past the end see the terminator, so no reader can leave the
// buffer whatever the markup holds.
#include <array>
#include <cstdint>
#include <climits>
#include <cstring>
#include <span>
#include <string_view>

#include "book/reporter.h"

namespace qf::script {

class CommandText {
public:
  static constexpr int kSize = 400;  // 399 characters and the NUL

  // Scanner side.
  // Once per command, from the scanner's inner loop: kept inline.
  void Start() {
    length_ = 0;
    text_[0] = '\0';
    overflowReported_ = false;
    cursor = 1;
  }
  void Append(char c, book::Reporter& reporter);
  void Append(std::string_view run, book::Reporter& reporter) {
    if (run.size() < size_t(kSize - length_)) {  // nearly always: it fits with its NUL
      std::memcpy(text_.data() + length_, run.data(), run.size());
      length_ = int16_t(length_ + run.size());
      text_[size_t(length_)] = '\0';
      return;
    }
    AppendCut(run, reporter);
  }
  std::string_view view() const { return {text_.data(), size_t(length_)}; }
  int length() const { return length_; }

  // Reader side: `cursor` is the index of the next character looked at.
  int cursor = 1;
  char At(int index) const { return index >= 0 && index < length_ ? text_[size_t(index)] : '\0'; }
  char Current() const { return At(cursor); }
  bool AtEnd() const { return Current() == '\0'; }
  void Advance() {
    if (cursor <= length_) ++cursor;
  }
  // Steps over `c` when the cursor is on it.
  void StepOver(char c) {
    if (Current() == c) Advance();
  }
  // Commands whose argument may follow the letter directly or after exactly one blank.
  void SkipOptionalBlank() {
    if (At(1) == ' ') cursor = 2;
  }
  void SkipPast(char c);
  int ReadNumber();
  // For 16-bit fields (variables, restart points, paragraph references): a number out
  // of range saturates instead of wrapping onto a real variable or paragraph.
  int16_t ReadNumber16() {
    const int n = ReadNumber();
    return int16_t(n < INT16_MIN ? INT16_MIN : n > INT16_MAX ? INT16_MAX : n);
  }
  // Copies the characters up to `close` (or to the end of the command) into `out`,
  // keeping what fits with its NUL; the cursor ends past `close`. Returns the length kept.
  int ReadDelimited(char close, std::span<char> out);

private:
  void AppendCut(std::string_view run, book::Reporter& reporter);

  std::array<char, kSize> text_{};
  int16_t length_ = 0;
  bool overflowReported_ = false;
};

}  // namespace qf::script
