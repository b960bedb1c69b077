// How often a reader finishes the book: the solver plays many games from a fresh state,
// once following the book's advice and once taking fire gems whenever offered, and prints
// the fraction of games that reach the mirror. Run on demand (it takes minutes), never in
// the test run:
//   cmake --build build --target advice_rate && build/tests/playthrough/advice_rate
// ADVICE_GAMES (default 300) and ADVICE_FIRST_SEED (default 1) choose the games.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/playthrough/advice.h"
#include "tests/playthrough/book_session.h"

namespace qf::playthrough {
namespace {

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

double FinishedFraction(const char* name, const Strategy& strategy) {
  const int games = Setting("ADVICE_GAMES", 300);
  const int first = Setting("ADVICE_FIRST_SEED", 1);
  int finished = 0, deaths = 0;
  for (int g = 0; g < games; ++g) {
    test::MemoryStateFile file;
    BookSession session(file);
    session.Run("seed " + std::to_string(first + g));
    Player player(session, strategy);
    if (player.PlayBook() > 0) ++finished;
    deaths += player.journal().deaths;
  }
  const double fraction = games ? double(finished) / games : 0.0;
  std::printf("%-12s finished %d of %d games (%.1f %%), %d deaths on the way\n", name, finished, games,
              100.0 * fraction, deaths);
  return fraction;
}

TEST(AdviceRate, TheBooksAdviceFinishesMostGames) {
  const double advised = FinishedFraction("advised", BookAdvice());
  const double gemsOnly = FinishedFraction("gems only", GemsOnly());
  EXPECT_GT(advised, 0.5);
  EXPECT_GT(advised, gemsOnly);
}

}  // namespace
}  // namespace qf::playthrough
