#pragma once
// What changes while a book is read: the engine fields the header gives their first
// values, every variable's two value bytes, the restart points, and the state block with
// the sound setting. The book image itself stays as it was loaded; all writing happens
// here.
#include <array>
#include <cstdint>

#include "book/book.h"
#include "book/image_layout.h"
#include "book/state_block.h"

namespace qf::book {

// Header fields the engine changes; their first values come from the book.
struct EngineFields {
  float fontPoints = 16.0f;
  int16_t currentParagraph = 2;
  int16_t returnParagraph = 2;
  int32_t storyMode = 1;
  int32_t shellPage = 3;
};

struct RestartState {
  uint8_t validFlag = 0;
  int16_t paragraphRef = 0;
  std::array<uint8_t, kSavedValuesPerPoint> savedValues{};
};

class Reading {
public:
  explicit Reading(const Book& book);
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  const Book& book() const { return book_; }
  // Everything read so far taken from a reading of another edition of the book, whose
  // variables have the same shape (the same count, kinds and value counts).
  void TakeFrom(const Reading& other) {
    engine_ = other.engine_;
    values_ = other.values_;
    restarts_ = other.restarts_;
    stateBlock_ = other.stateBlock_;
  }

  EngineFields& engine() { return engine_; }
  const EngineFields& engine() const { return engine_; }

  // A variable's two value bytes: for a number its low and high byte, otherwise the
  // possessed flag and the value index. Numbers outside the table read 0 and are not kept.
  uint8_t possessedByte(int v) const { return Has(v) ? values_[size_t(v)][0] : 0; }
  uint8_t valueIndexByte(int v) const { return Has(v) ? values_[size_t(v)][1] : 0; }
  void SetValueBytes(int v, uint8_t possessed, uint8_t valueIndex) {
    if (Has(v)) values_[size_t(v)] = {possessed, valueIndex};
  }
  void SetPossessedByte(int v, uint8_t possessed) {
    if (Has(v)) values_[size_t(v)][0] = possessed;
  }
  void SetValueIndexByte(int v, uint8_t valueIndex) {
    if (Has(v)) values_[size_t(v)][1] = valueIndex;
  }

  // Restart points outside the book's table read as an unsaved point and are not kept.
  const RestartState& restart(int k) const;
  RestartState* mutableRestart(int k);

  StateBlock& stateBlock() { return stateBlock_; }
  const StateBlock& stateBlock() const { return stateBlock_; }
  bool soundOn() const { return stateBlock_.soundOn(); }
  void SetSoundOn(bool on) { stateBlock_.SetSoundOn(on); }

private:
  bool Has(int v) const { return v >= 0 && v < book_.variableCount(); }

  const Book& book_;
  EngineFields engine_;
  std::array<std::array<uint8_t, 2>, layout::kMaxVariables> values_{};
  std::array<RestartState, layout::kRestartCount> restarts_{};
  StateBlock stateBlock_;
};

}  // namespace qf::book
