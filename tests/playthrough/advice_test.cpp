// A reader who does what the book advises (fill the satchel at the first chest, keep salve
// and clairvoyance for the hot chambers, begin again after a death) comes through all seven
// chambers. A few fixed seeds here; how often it happens over many games is measured on
// demand by the advice_rate program beside this folder.
#include <gtest/gtest.h>

#include "tests/playthrough/advice.h"
#include "tests/playthrough/book_session.h"

namespace qf::playthrough {
namespace {

TEST(BookAdvice, AReaderWhoFollowsItReachesTheMirror) {
  for (uint32_t seed : {9u, 21u, 30u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::MemoryStateFile file;
    BookSession session(file);
    session.Run("seed " + std::to_string(seed));
    Player player(session, BookAdvice());
    const int score = player.PlayBook();
    const Journal& j = player.journal();
    EXPECT_GT(score, 0) << "rounds won " << j.roundsWon << ", lost " << j.roundsLost << ", deaths " << j.deaths;
    // The lotions taken from the first chest are what the hot chambers live on.
    EXPECT_GE(j.lotionsUsed, 3);
  }
}

}  // namespace
}  // namespace qf::playthrough
