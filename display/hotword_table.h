#pragma once
// The actions bound to the page's controls, recorded while a paragraph is scanned and
// looked up when a control is used. Plain records; the script gives them their meaning.
#include <array>
#include <cstdint>
#include <string_view>

namespace qf::display {

struct Hotword {
  static constexpr int kAnswerSize = 20;  // 19 characters and the NUL

  char kind = 0;          // L d M g m N Q R S u
  int16_t variable = 0;   // N Q R: variable number; u: restart point
  int32_t value = 0;      // R: value to store; L d: first chance
  int8_t band2 = 0;       // d: upper end of the second band, 0 when none
  int8_t band3 = 0;       // d: upper end of the third band, 0 when none
  std::array<char, kAnswerSize> answer1{};
  std::array<char, kAnswerSize> answer2{};
  std::array<char, kAnswerSize> answer3{};
  int16_t controlId = 0;  // 0: no control, the hotword can never fire
  int16_t target = 0;     // paragraph references
  int16_t elseTarget = 0;
  int16_t target2 = 0;
  int16_t target3 = 0;
};

inline std::string_view AnswerText(const std::array<char, Hotword::kAnswerSize>& answer) {
  return std::string_view(answer.data());
}

class HotwordTable {
public:
  static constexpr int kCapacity = 100;

  int count() const { return count_; }
  bool full() const { return count_ >= kCapacity; }
  // Rows outside 0..count-1 read as an empty hotword.
  const Hotword& operator[](int row) const {
    static constexpr Hotword kNone{};
    return row >= 0 && row < count_ ? records_[size_t(row)] : kNone;
  }

  void Clear() { count_ = 0; }
  // The slot the next hotword takes. When the table is full the commands still read
  // their arguments into a spare record that is never looked up.
  Hotword& NextSlot() { return full() ? spare_ : records_[size_t(count_)]; }
  // Keeps the hotword written into NextSlot; one past a full table is dropped.
  void Commit() {
    if (!full()) ++count_;
  }

private:
  std::array<Hotword, kCapacity> records_{};
  Hotword spare_{};
  int16_t count_ = 0;
};

}  // namespace qf::display
