#pragma once
// Text gathered by the scanner since the last flush, and the title gathered in title
// mode. At most 299 characters are kept; what does not fit is dropped, but still counts
// towards the length the limit message gives.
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
  // How many more characters can be appended before the limit is reached.
  int roomBelowLimit() const { return wanted_ < kSize - 1 ? kSize - 1 - wanted_ : 0; }

  void Clear() {
    length_ = 0;
    wanted_ = 0;
    text_[0] = '\0';
    overflowReported_ = false;
  }
  // Appends what fits, without checking the limit (a blank of the title is never reported).
  void Append(std::string_view text) {
    const size_t room = size_t(kSize - 1 - length_);
    const size_t kept = text.size() < room ? text.size() : room;
    text.copy(text_.data() + length_, kept);
    length_ = int16_t(length_ + kept);
    text_[size_t(length_)] = '\0';
    const size_t wanted = size_t(wanted_) + text.size();
    wanted_ = wanted > 32767 ? 32767 : int16_t(wanted);
  }
  // Reports reaching the limit once until the text is emptied, with the length the text
  // would have had.
  void CheckLength(book::Reporter& reporter) {
    if (wanted_ < kSize || overflowReported_) return;
    overflowReported_ = true;
    reporter.ReportNumber("%d is Too many letters in word", wanted_);
  }
  void AppendChecked(std::string_view text, book::Reporter& reporter) {
    Append(text);
    CheckLength(reporter);
  }

private:
  std::array<char, kSize> text_{};
  int16_t length_ = 0;
  int16_t wanted_ = 0;  // what length_ would be without the cut
  bool overflowReported_ = false;
};

}  // namespace qf::script
