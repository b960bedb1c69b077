#include "script/command_text.h"

#include <cstdint>

namespace qf::script {

void CommandText::Append(char c, book::Reporter& reporter) {
  if (length_ < kSize - 1) {
    text_[size_t(length_)] = c;
    ++length_;
    text_[size_t(length_)] = '\0';
    return;
  }
  // The character that would make 400 is dropped, like every one after it; one
  // message is enough for one command.
  if (!overflowReported_) reporter.ReportNumber("%d is Too many letters in command", kSize);
  overflowReported_ = true;
}

// What does not fit is dropped and reported once.
void CommandText::AppendCut(std::string_view run, book::Reporter& reporter) {
  const size_t room = size_t(kSize - 1 - length_);
  const size_t kept = run.size() < room ? run.size() : room;
  run.copy(text_.data() + length_, kept);
  length_ = int16_t(length_ + kept);
  text_[size_t(length_)] = '\0';
  if (kept < run.size()) Append(run[kept], reporter);  // reports the overflow, once
}

void CommandText::SkipPast(char c) {
  while (!AtEnd() && Current() != c) Advance();
  Advance();
}

int CommandText::ReadNumber() {
  // Unsigned arithmetic wraps like a 32-bit machine word instead of overflowing.
  uint32_t value = 0;
  bool negative = false;
  for (char c = Current(); (c >= '0' && c <= '9') || c == '+' || c == '-'; c = Current()) {
    if (c == '-')
      negative = true;
    else if (c != '+')
      value = value * 10u + uint32_t(c - '0');
    Advance();
  }
  return int(negative ? 0u - value : value);
}

int CommandText::ReadDelimited(char close, std::span<char> out) {
  int kept = 0;
  for (; !AtEnd() && Current() != close; Advance())
    if (size_t(kept) + 1 < out.size()) out[size_t(kept++)] = Current();
  if (!out.empty()) out[size_t(kept)] = '\0';
  Advance();
  return kept;
}

}  // namespace qf::script
