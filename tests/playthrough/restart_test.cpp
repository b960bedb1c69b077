// Death and the Restart page: each challenge's restart point brings back the values held
// when the challenge began, in story mode, with a new row hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/playthrough/book_session.h"
#include "tests/playthrough/player.h"

namespace qf::playthrough {
namespace {

// Differences between two readings of the variables, leaving out `skipped`.
std::string Differences(const Variables& now, const Variables& then, bool (*skipped)(int)) {
  std::string differences;
  for (size_t v = 0; v < now.size() && v < then.size(); ++v) {
    if (skipped(int(v)) || (now[v].value == then[v].value && now[v].possessed == then[v].possessed)) continue;
    differences += " %" + std::to_string(v) + " \"" + now[v].name + "\" " + std::to_string(now[v].value) +
                   " (was " + std::to_string(then[v].value) + ")";
  }
  return differences;
}

// Challenge 1 with Health 2 and a row that shares nothing with the hidden one: the
// burn of 3 kills, and the Restart page offers the first challenge again as it began.
TEST(Restart, DeathInTheFirstChallengeLeadsBackToItsRoom) {
  test::MemoryStateFile file;
  Variables atRoom;
  {
    BookSession session(file);
    Player player(session, Strategy{});
    player.Open();
    atRoom = session.Vars();
    player.EnterFirstChallenge();
    session.Click("begin");
    ASSERT_EQ(session.Page().paragraph, ChallengeNumber(1).guessPage);
  }
  const Challenge& c = ChallengeNumber(1);
  EditState(file, [&](book::Reading& reading) {
    SetValue(reading, var::kHealth, 2);
    for (int p = 0; p < c.positions; ++p) SetValue(reading, HiddenVariable(p, c.kinds), 0);
    for (int k = 0; k < kKinds; ++k) SetValue(reading, HiddenCountVariable(k), k == 0 ? c.positions : 0);
  });
  BookSession session(file);
  Player player(session, Strategy{});
  player.NameRow(c, {2, 2, 2});
  session.Click("guess");
  EXPECT_EQ(session.Value(var::kTotal), 0);
  EXPECT_EQ(session.Value(var::kHealth), 0);
  EXPECT_EQ(session.Page().Captions(), std::vector<std::string>{"You are dead!"});
  session.Click("You are dead!");
  const PageView defeated = session.Page();
  EXPECT_EQ(defeated.paragraph, kDefeated);
  EXPECT_NE(defeated.Text().find("Defeated"), std::string::npos);

  session.Toolbar("Rstrt");
  const PageView restart = session.Page();
  EXPECT_EQ(restart.paragraph, kRestartPage);
  ASSERT_EQ(restart.Captions(), std::vector<std::string>{"Return to the first chamber"});
  session.Click("Return to the first chamber");
  const PageView room = session.Page();
  EXPECT_EQ(room.paragraph, kFirstRoom);
  EXPECT_TRUE(room.story);
  EXPECT_EQ(Differences(session.Vars(), atRoom, [](int) { return false; }), "");
}

bool HiddenRowOrItsCounts(int v) { return (v >= 24 && v <= 38) || (v >= 9 && v <= 14); }

TEST(Restart, PointTwoBringsBackTheThirdChallengeAsItBegan) {
  test::MemoryStateFile file;
  BookSession session(file);
  session.Run("seed 5");
  Player player(session, Strategy{});
  player.Open();
  player.EnterFirstChallenge();
  ASSERT_TRUE(player.PlayChallenges(1, 3));
  const Challenge& fourth = ChallengeNumber(4);
  ASSERT_EQ(player.PlayRound(fourth), RoundEnd::Won);
  player.TakePrize(fourth);

  session.Toolbar("Rstrt");
  EXPECT_EQ(session.Page().Captions(),
            (std::vector<std::string>{"Return to the first chamber", "Return to the second chamber",
                                      "Return to the third chamber", "Return to the fourth chamber"}));
  session.Click("Return to the third chamber");
  const PageView page = session.Page();
  EXPECT_EQ(page.paragraph, ChallengeNumber(3).roundStart);
  EXPECT_TRUE(page.story);
  const Variables now = session.Vars();
  const Variables& then = player.journal().challengeStart[2];
  EXPECT_EQ(Differences(now, then, HiddenRowOrItsCounts), "");
  const Challenge& third = ChallengeNumber(3);
  Row rowNow{}, rowThen{};
  for (int p = 0; p < third.positions; ++p) {
    rowNow[size_t(p)] = now[size_t(HiddenVariable(p, third.kinds))].value;
    rowThen[size_t(p)] = then[size_t(HiddenVariable(p, third.kinds))].value;
  }
  EXPECT_NE(RowText(rowNow, third.positions), RowText(rowThen, third.positions)) << "a new row is hidden";
  // The new row is counted for the evaluation, as at any round start.
  for (int k = 0; k < third.kinds; ++k)
    EXPECT_EQ(now[size_t(HiddenCountVariable(k))].value, std::count(rowNow.begin(), rowNow.begin() + third.positions, k));
}

}  // namespace
}  // namespace qf::playthrough
