#pragma once
// The actions bound to the page's controls, recorded while a paragraph is scanned and
// run when a control is used.
#include <array>
#include <cstdint>
#include <string_view>

namespace qf::script {

// What using a hotword's control does; the markup letter that makes each is noted.
enum class HotwordAction : uint8_t {
  None,
  Follow,       // M: go to the target
  GoAside,      // g: go to the target, leaving story mode
  GoStory,      // m: go to the target in story mode
  Possess,      // N: mark the variable possessed, then go to the target
  Dispossess,   // Q: mark it not possessed, then go to the target
  Assign,       // R r: store the value, then go to the target
  Chance20,     // L: a roll of 1 to 20 against the first chance
  Chance100,    // d: a roll of 1 to 100 against up to three bands
  Answer,       // S: the text typed in the edit box, against up to three answers
  Restart,      // u: back to a restart point
};

struct Hotword {
  static constexpr int kAnswerSize = 20;  // 19 characters and the NUL

  HotwordAction action = HotwordAction::None;
  int16_t controlId = 0;  // 0: no control, the hotword can never fire
  int16_t target = 0;     // a paragraph reference: where the action goes (the first band's, the first answer's)

  int16_t variable = 0;  // Possess, Dispossess, Assign: the variable it sets
  int32_t value = 0;     // Assign: the value it stores

  int8_t firstChance = 0;  // Chance: upper end of the first band
  int8_t band2 = 0;        // Chance100: upper end of the second band, 0 when none
  int8_t band3 = 0;        // Chance100: upper end of the third band, 0 when none

  std::array<char, kAnswerSize> answer1{};  // Answer: the three answers
  std::array<char, kAnswerSize> answer2{};
  std::array<char, kAnswerSize> answer3{};

  int16_t target2 = 0;     // Chance, Answer: the second band's or answer's paragraph reference
  int16_t target3 = 0;     // ... the third's
  int16_t elseTarget = 0;  // ... and where no band or answer matched

  int16_t restartPoint = 0;  // Restart: which one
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

}  // namespace qf::script
