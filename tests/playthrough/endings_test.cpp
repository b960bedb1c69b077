// The whole book played by the solver from a fresh state to each of its three endings,
// through the page's own buttons, the score steered by the number of guesses. The fire
// burns hard: the solver survives by taking items instead of fire gems in the first
// challenge, and a death sends it back to the challenge's start by the Restart page. Each
// run is seeded so that it plays the same every time.
#include <gtest/gtest.h>

#include "tests/playthrough/book_session.h"
#include "tests/playthrough/player.h"

namespace qf::playthrough {
namespace {

struct Ending {
  const char* name;
  int lowest, highest;  // the scores that bring it
  int targetScore;      // 0: as few guesses as the solver can
  int roundsForItems;   // in the first challenge
  uint32_t seed;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

Strategy Satchel(const Ending& ending) {
  Strategy strategy;
  strategy.prizes[0] = {Prize::Salve, Prize::Lotion, Prize::Clairvoyance};
  strategy.roundsForItems[0] = ending.roundsForItems;
  for (int c = 2; c <= 4; ++c) {
    strategy.prizes[size_t(c - 1)] = {Prize::Salve};
    strategy.roundsForItems[size_t(c - 1)] = 1;
  }
  strategy.salveFrom = 6;
  strategy.clairvoyanceFrom = 5;
  strategy.targetScore = ending.targetScore;
  strategy.restartsAllowed = 5;
  return strategy;
}

class Endings : public testing::TestWithParam<Ending> {};

TEST_P(Endings, ReachedFromAFreshStateWithTheItemsDoingWhatTheySay) {
  const Ending& ending = GetParam();
  test::MemoryStateFile file;
  BookSession session(file);
  session.Run("seed " + std::to_string(ending.seed));
  Player player(session, Satchel(ending));
  const int score = player.PlayBook();
  const Journal& j = player.journal();
  const std::string story = "score " + std::to_string(score) + " in " + std::to_string(j.guesses) +
                            " guesses, rounds won " + std::to_string(j.roundsWon) + ", lost " +
                            std::to_string(j.roundsLost) + ", deaths " + std::to_string(j.deaths);
  EXPECT_GE(score, ending.lowest) << story;
  EXPECT_LE(score, ending.highest) << story;
  // Every item did its work on the way (each use is checked as it happens).
  EXPECT_GE(j.clairvoyanceUsed, 1) << story;
  EXPECT_GE(j.lotionsUsed, 1) << story;
  EXPECT_GE(j.healingUsed, 1) << story;
  ASSERT_GE(j.salveProtection.size(), 5u) << story;
  EXPECT_EQ(std::vector<int>(j.salveProtection.begin(), j.salveProtection.begin() + 5),
            (std::vector<int>{7, 6, 5, 4, 4}))
      << story;
}

INSTANTIATE_TEST_SUITE_P(Book, Endings,
                         testing::Values(Ending{"FireDemon", 0, 144, 0, 8, 12},
                                         Ending{"FirePriest", 145, 159, 152, 10, 2},
                                         Ending{"OldMan", 160, 999, 170, 10, 2}),
                         [](const testing::TestParamInfo<Ending>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qf::playthrough
