// How often a reader finishes the book: many games from a fresh state, played as the book
// advises by a person (each row one that fits every answer so far, picked at random) and
// by the solver, and once by the solver taking fire gems whenever offered. For each: games
// finished with no restart and with at most three, the three likenesses the mirror shows,
// the mean score and the deaths. Run on demand (it takes minutes), never in the test run:
//   cmake --build build --target advice_rate && build/tests/playthrough/advice_rate
// ADVICE_GAMES (default 1000) and ADVICE_FIRST_SEED (default 1) choose the games.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "tests/playthrough/advice.h"
#include "tests/playthrough/book_session.h"

namespace qf::playthrough {
namespace {

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

struct Tally {
  int games = 0, finishedWithoutRestart = 0, finished = 0;
  int endings[3] = {};  // the Demon's likeness, the fire priest, the old man
  long deaths = 0, score = 0;
  long deathsIn[7] = {};
  double Share(int n) const { return games ? 100.0 * n / games : 0.0; }
  double EndingShare(int e) const { return finished ? 100.0 * endings[e] / finished : 0.0; }
};

Tally Play(const char* name, const std::function<Strategy(uint32_t)>& strategyFor) {
  Tally t;
  t.games = Setting("ADVICE_GAMES", 1000);
  const int first = Setting("ADVICE_FIRST_SEED", 1);
  for (int g = 0; g < t.games; ++g) {
    const uint32_t seed = uint32_t(first + g);
    test::MemoryStateFile file;
    BookSession session(file);
    session.Run("seed " + std::to_string(seed));
    Player player(session, strategyFor(seed));
    const int score = player.PlayBook();
    t.deaths += player.journal().deaths;
    for (int c = 0; c < 7; ++c) t.deathsIn[c] += player.journal().deathsIn[size_t(c)];
    if (score <= 0) continue;
    ++t.finished;
    t.score += score;
    if (player.journal().restarts == 0) ++t.finishedWithoutRestart;
    ++t.endings[score < 145 ? 0 : score < 160 ? 1 : 2];
  }
  std::printf("| %s | %d | %d (%.1f %%) | %d (%.1f %%) | %.1f %% | %.1f %% | %.1f %% | %.0f | %ld |\n", name, t.games,
              t.finishedWithoutRestart, t.Share(t.finishedWithoutRestart), t.finished, t.Share(t.finished),
              t.EndingShare(0), t.EndingShare(1), t.EndingShare(2), t.finished ? double(t.score) / t.finished : 0.0,
              t.deaths);
  std::fflush(stdout);
  return t;
}

TEST(AdviceRate, APersonWhoFollowsTheAdviceFinishesWell) {
  std::printf("| play | games | finished, no restart | finished, at most 3 restarts | Demon's likeness | fire priest | "
              "old man | mean score | deaths |\n|---|---|---|---|---|---|---|---|---|\n");
  const Tally person = Play("a person, as the book advises",
                            [](uint32_t seed) { return BookAdvice(Guessing::Person, seed); });
  const Tally solver = Play("the solver, as the book advises", [](uint32_t) { return BookAdvice(); });
  const Tally gemsOnly = Play("the solver, fire gems whenever offered", [](uint32_t) { return GemsOnly(); });
  std::printf("\ndeaths by chamber, 1 to 7:\n");
  for (const auto& [name, t] : {std::pair{"person", &person}, std::pair{"solver", &solver}, std::pair{"gems only", &gemsOnly}})
    std::printf("  %-9s %ld %ld %ld %ld %ld %ld %ld\n", name, t->deathsIn[0], t->deathsIn[1], t->deathsIn[2],
                t->deathsIn[3], t->deathsIn[4], t->deathsIn[5], t->deathsIn[6]);
  // What the advice promises a person: nearly every game finished within three restarts,
  // and most of them with one of the two finer likenesses.
  EXPECT_GE(person.finished, 0.9 * person.games);
  EXPECT_GE(person.endings[0] + person.endings[1], 0.5 * person.finished);
  EXPECT_GT(solver.finished, gemsOnly.finished);
}

}  // namespace
}  // namespace qf::playthrough
