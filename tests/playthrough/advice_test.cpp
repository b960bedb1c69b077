// A reader who does what the book advises (one of each thing from the cabinet, lotion
// from the first chest until the satchel holds ten jars, a jar whenever the guess page
// warns, salve in the last chamber, begin again after a death) comes through all seven
// chambers, whether the rows are chosen by the solver or as a person chooses them. A few
// fixed seeds here; how often it happens over many games is measured on demand by the
// advice_rate program beside this folder.
#include <gtest/gtest.h>

#include "tests/playthrough/advice.h"
#include "tests/playthrough/book_session.h"

namespace qf::playthrough {
namespace {

struct AdvisedGame {
  Guessing guessing;
  uint32_t seed;
};

TEST(BookAdvice, AReaderWhoFollowsItReachesTheMirror) {
  for (const AdvisedGame game : {AdvisedGame{Guessing::Solver, 9}, AdvisedGame{Guessing::Solver, 21},
                                 AdvisedGame{Guessing::Person, 4}, AdvisedGame{Guessing::Person, 17}}) {
    SCOPED_TRACE((game.guessing == Guessing::Solver ? "solver, seed " : "person, seed ") + std::to_string(game.seed));
    test::MemoryStateFile file;
    BookSession session(file);
    session.Run("seed " + std::to_string(game.seed));
    Player player(session, BookAdvice(game.guessing, game.seed));
    const int score = player.PlayBook();
    const Journal& j = player.journal();
    EXPECT_GT(score, 0) << "rounds won " << j.roundsWon << ", lost " << j.roundsLost << ", deaths " << j.deaths;
    // The lotions taken from the first chest are what the hot chambers live on.
    EXPECT_GE(j.lotionsUsed, 3);
  }
}

}  // namespace
}  // namespace qf::playthrough
