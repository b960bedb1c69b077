#pragma once
// The book's one pseudo-random generator, seeded from the clock at the first draw so
// that the seed depends on when the reader first meets chance.
#include <cstdint>

#include "platform/platform.h"

namespace qf::book {

class Random {
public:
  explicit Random(platform::Clock& ticks) : ticks_(ticks) {}

  int Random15();  // 0..32767
  void Seed(uint32_t state) {
    randomState_ = state;
    randomSeeded_ = true;
  }
  bool seeded() const { return randomSeeded_; }
  // Goes on from where `other` stands, so that a seeded run stays repeatable.
  void CarryOn(const Random& other) {
    randomState_ = other.randomState_;
    randomSeeded_ = other.randomSeeded_;
  }

private:
  platform::Clock& ticks_;
  uint32_t randomState_ = 1;
  bool randomSeeded_ = false;
};

}  // namespace qf::book
