#pragma once
// The evaluator's two small stacks. The tenth entry is kept and reported; an entry
// that finds the stack full is dropped, so nothing is stored outside it. Popping or
// looking at the top of an empty stack reports (pop only) and reads the bottom entry.
#include <array>

#include "book/reporter.h"

namespace qf::script {

template <typename Entry>
class ConditionStack {
public:
  static constexpr int kCapacity = 10;

  ConditionStack(const char* overflowMessage, const char* emptyMessage)
      : overflowMessage_(overflowMessage), emptyMessage_(emptyMessage) {}

  int count() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Only the bottom entry can be read before it is pushed (the top of an empty stack),
  // so only it needs clearing.
  void Reset() {
    entries_[0] = Entry{};
    count_ = 0;
  }
  void Push(const Entry& entry, book::Reporter& reporter) {
    if (count_ >= kCapacity) return;
    entries_[size_t(count_++)] = entry;
    if (count_ == kCapacity) reporter.Report(overflowMessage_);
  }
  Entry Pop(book::Reporter& reporter) {
    if (count_ == 0) {
      reporter.Report(emptyMessage_);
      return entries_[0];
    }
    return entries_[size_t(--count_)];
  }
  Entry& Top() { return entries_[size_t(count_ == 0 ? 0 : count_ - 1)]; }

private:
  std::array<Entry, kCapacity> entries_{};
  int count_ = 0;
  const char* overflowMessage_;
  const char* emptyMessage_;
};

}  // namespace qf::script
