/*
 * Tests Random's 15-bit draws: fixed seeds give fixed sequences, and a generator left unseeded
 * seeds itself from the clock's milliseconds divided by 60, reading the clock only at its first
 * draw.
 */
#include "book/random.h"

#include <gtest/gtest.h>

#include <array>

namespace qf::book {
namespace {

// Clock fake that returns the settable now unchanged and counts how often it is read.
class SteppingTicks : public platform::Clock {
public:
  uint32_t Milliseconds() override {
    ++calls;
    return now;
  }
  uint32_t now = 0;
  int calls = 0;
};

TEST(Random, KnownSeedsGiveTheKnownSequences) {
  struct Case {
    uint32_t seed;
    std::array<int, 3> first;
  } cases[] = {{0, {38, 7719, 21238}}, {1, {41, 18467, 6334}}};
  for (const Case& c : cases) {
    SteppingTicks ticks;
    Random random(ticks);
    random.Seed(c.seed);
    for (int expected : c.first) EXPECT_EQ(random.Random15(), expected) << "seed " << c.seed;
    EXPECT_EQ(ticks.calls, 0) << "an explicit seed must not read the clock";
  }
}

TEST(Random, SeedsFromTheClockDividedBy60AtTheFirstDrawOnly) {
  SteppingTicks ticks;
  // The three draws below must then equal those of Seed(1) in the test above.
  ticks.now = 60;  // seeds state 1
  Random random(ticks);
  EXPECT_FALSE(random.seeded());
  EXPECT_EQ(random.Random15(), 41);
  ticks.now = 999999;  // a later draw never reseeds
  EXPECT_EQ(random.Random15(), 18467);
  EXPECT_EQ(random.Random15(), 6334);
  EXPECT_EQ(ticks.calls, 1);
}

TEST(Random, StaysWithinFifteenBitsOverManyDraws) {
  SteppingTicks ticks;
  ticks.now = 0xFFFFFFFF;
  Random random(ticks);
  for (int i = 0; i < 100000; ++i) {
    int r = random.Random15();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

}  // namespace
}  // namespace qf::book
