#pragma once
// Text gathered by the scanner since the last flush, and the title gathered in title
// mode. At most 299 characters are kept; the rest is dropped with one message.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "book/reporter.h"

namespace qf::script {

class PendingText {
public:
  static constexpr int kSize = 300;

  int length() const { return length_; }
  std::string_view view() const { return {text_.data(), size_t(length_)}; }
  std::span<char> buffer() { return text_; }

  void Clear() {
    length_ = 0;
    text_[0] = '\0';
    overflowReported_ = false;
  }
  // Appends what fits. Reaching the limit is reported once until the text is emptied,
  // with the length the text would have had.
  void Append(std::string_view text, book::Reporter& reporter) {
    const size_t room = size_t(kSize - 1 - length_);
    const size_t kept = text.size() < room ? text.size() : room;
    text.copy(text_.data() + length_, kept);
    const size_t wanted = size_t(length_) + text.size();
    length_ = int16_t(length_ + kept);
    text_[size_t(length_)] = '\0';
    if (wanted >= size_t(kSize) && !overflowReported_) {
      overflowReported_ = true;
      reporter.ReportNumber("%d is Too many letters in word", wanted > 32767 ? 32767 : int(wanted));
    }
  }

private:
  std::array<char, kSize> text_{};
  int16_t length_ = 0;
  bool overflowReported_ = false;
};

}  // namespace qf::script
