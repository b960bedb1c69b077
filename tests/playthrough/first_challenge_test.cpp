// The first challenge won by the solver, every guess held to the rules on the way, and
// the Information page read in the middle of it.
#include <gtest/gtest.h>

#include "tests/playthrough/book_session.h"
#include "tests/playthrough/deduction.h"
#include "tests/playthrough/player.h"

namespace qf::playthrough {
namespace {

const Challenge& kFirst = ChallengeNumber(1);

// Rounds 1 and 2 bring a clairvoyance potion and a lotion, rounds 3 and 4 fire gems; the
// fifth is won with two gems held, so its fire gem passes the challenge.
TEST(FirstChallenge, ThreeFireGemsLeadToTheRestWithItsHealing) {
  test::MemoryStateFile file;
  {
    BookSession s(file);
    s.Run("seed 11");
    Strategy strategy;
    strategy.prizes[0] = {Prize::Clairvoyance, Prize::Lotion};
    strategy.roundsForItems[0] = 2;
    Player player(s, strategy);
    player.Open();
    player.EnterFirstChallenge();
    for (int round = 1; round < 5; ++round) {
      ASSERT_EQ(player.PlayRound(kFirst), RoundEnd::Won) << "round " << round;
      player.TakePrize(kFirst);
    }
    ASSERT_EQ(player.PlayRound(kFirst), RoundEnd::Won);
    EXPECT_EQ(s.Value(var::kGemsHeld), 2);
    EXPECT_EQ(s.Page().Captions(),
              (std::vector<std::string>{"fire gem", "clairvoyance potion", "soothing cream lotion"}))
        << "five rounds won";
  }
  EditState(file, [](book::Reading& reading) { SetValue(reading, var::kHealth, 5); });
  BookSession s(file);
  ASSERT_EQ(s.Page().paragraph, kFirst.won);
  s.Click("fire gem");
  const PageView prize = s.Page();
  EXPECT_EQ(prize.paragraph, kFirst.prize);
  EXPECT_EQ(s.Value(var::kGemsHeld), 3);
  ASSERT_EQ(prize.Captions(), std::vector<std::string>{"Continue"});
  s.Click("Continue");
  const PageView rest = s.Page();
  EXPECT_EQ(rest.paragraph, kFirst.afterwards);
  const Variables vars = s.Vars();
  EXPECT_EQ(vars[var::kHealth].value, 10);
  EXPECT_EQ(vars[var::kHealth].printed, "badly singed");
  EXPECT_NE(rest.Text().find("You are badly singed."), std::string::npos) << rest.Text();
  EXPECT_EQ(vars[var::kRoundsWon].value, 0) << "the next challenge counts its own rounds";
  s.Toolbar("Next");
  EXPECT_EQ(s.Page().paragraph, ChallengeNumber(2).roundStart);
}

struct Description {
  const char* caption;
  int paragraph;
};

// The second round, one guess in: Health, the score with the guess in play, the rounds,
// the fire gems, and Health and every item held as a button to its description.
TEST(FirstChallenge, InformationPageShowsTheReadersState) {
  test::MemoryStateFile file;
  BookSession s(file);
  s.Run("seed 3");
  Player player(s, Strategy{});
  player.Open();
  player.EnterFirstChallenge();
  ASSERT_EQ(player.PlayRound(kFirst), RoundEnd::Won);
  player.TakePrize(kFirst);
  s.Click("begin");
  Row hidden{};
  for (int p = 0; p < kFirst.positions; ++p) hidden[size_t(p)] = s.Value(HiddenVariable(p, kFirst.kinds));
  player.NameRow(kFirst, Deduction(kFirst).SpareGuess(hidden));
  s.Click("guess");
  s.Click("Try again");

  const Variables vars = s.Vars();
  s.Menu("Information");
  const PageView info = s.Page();
  EXPECT_EQ(info.paragraph, kInformation);
  EXPECT_FALSE(info.story);
  const std::string text = info.Text();
  const int score = vars[var::kScore].value + vars[var::kTurns].value;
  EXPECT_GT(vars[var::kTurns].value, 0);
  for (const std::string& shown :
       {"Health: " + vars[var::kHealth].printed, "Score: " + std::to_string(score) + " ",
        "Rounds played: " + std::to_string(vars[var::kRounds].value), std::string("Fire gems: one of the three ")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in: " << text;

  const Description items[] = {{"Health", 151},
                               {"Clairvoyance Potions", 13},
                               {"Soothing Cream Lotions", 155},
                               {"Potions of Healing", 150},
                               {"Fireproof Salve", 29}};
  std::vector<std::string> captions;
  for (const Description& item : items) captions.push_back(item.caption);
  ASSERT_EQ(info.Captions(), captions);
  for (const Description& item : items) {
    s.Click(item.caption);
    const PageView description = s.Page();
    EXPECT_EQ(description.paragraph, item.paragraph);
    EXPECT_FALSE(description.story);
    EXPECT_EQ(description.returnParagraph, kFirst.guessPage);
    s.Toolbar("Rtrn");
    EXPECT_EQ(s.Page().paragraph, kFirst.guessPage);
    s.Menu("Information");
  }
}

}  // namespace
}  // namespace qf::playthrough
