#pragma once
// The book's one pseudo-random generator, seeded from the clock at the first draw so
// that the seed depends on when the reader first meets chance.
#include <cstdint>

namespace qf::book {

class TickSource {
public:
  virtual ~TickSource() = default;
  virtual uint32_t Milliseconds() = 0;  // time since the system started
};

class Random {
public:
  explicit Random(TickSource& ticks) : ticks_(ticks) {}

  int Random15();  // 0..32767
  void Seed(uint32_t state) {
    randomState_ = state;
    randomSeeded_ = true;
  }
  bool seeded() const { return randomSeeded_; }

private:
  TickSource& ticks_;
  uint32_t randomState_ = 1;
  bool randomSeeded_ = false;
};

}  // namespace qf::book
