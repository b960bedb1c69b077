/*
 * Steps a linear congruential state and returns its bits 16 to 30, seeding from the clock on the
 * first unseeded draw.
 */
#include "book/random.h"

namespace qf::book {

int Random::Random15() {
  if (!randomSeeded_) Seed(ticks_.Milliseconds() / 60);
  randomState_ = randomState_ * 214013u + 2531011u;
  return int((randomState_ >> 16) & 0x7FFF);
}

}  // namespace qf::book
