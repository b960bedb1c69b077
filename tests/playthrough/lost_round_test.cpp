// A round of ten wrong guesses: the ninth still leads back to the guess page, the tenth
// to the lost page, in four-position challenges as in three-position ones; the lost page
// offers what the reader holds and the penalty page takes it once.
#include <gtest/gtest.h>

#include <utility>

#include "tests/playthrough/book_session.h"
#include "tests/playthrough/deduction.h"
#include "tests/playthrough/player.h"

namespace qf::playthrough {
namespace {

// One case: the challenge, the variables set before the round, the lost page's expected buttons,
// the button clicked, and which variable that click lowers and by how much.
struct LostRound {
  const char* name;
  int challenge;
  std::vector<std::pair<int, int>> held;  // variable, value
  std::vector<std::string> offered;       // the lost page's buttons
  const char* forfeit;
  int paidFrom;  // the variable the forfeit lowers
  int price;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const LostRound& round, std::ostream* out) { *out << round.name; }

class LostRounds : public testing::TestWithParam<LostRound> {};

TEST_P(LostRounds, TenthWrongGuessLosesTheRoundAndThePenaltyIsPaidOnce) {
  const LostRound& round = GetParam();
  const Challenge& c = ChallengeNumber(round.challenge);
  test::MemoryStateFile file;
  // The state is written before the session opens, so the book resumes straight on the round
  // start.
  EditState(file, [&](book::Reading& reading) {
    ResumeOn(reading, c.roundStart);
    SetValue(reading, var::kHealth, kFullHealth);
    SetValue(reading, var::kRoundsWon, 1);  // past the challenge's start: what is held stays
    SetValue(reading, var::kGemsNeeded, c.gemsNeeded);
    // Applied after the defaults, so a case can override any of them.
    for (const auto& [variable, value] : round.held) SetValue(reading, variable, value);
  });
  BookSession session(file);
  // Seeds the random source, so the hidden row chosen at "begin" is the same on every run.
  session.Run("seed 7");
  Player player(session, Strategy{});
  ASSERT_EQ(session.Page().paragraph, c.roundStart);
  session.Click("begin");

  const Variables start = session.Vars();
  Row hidden{};
  // The hidden row is read from the variables that "begin" set, as the round's answer.
  for (int p = 0; p < c.positions; ++p) hidden[size_t(p)] = start[size_t(HiddenVariable(p, c.kinds))].value;
  // SpareGuess either swaps two different treasures or changes one, so this row never equals the
  // hidden one. Each of the ten guesses is therefore wrong.
  const Row wrong = Deduction(c).SpareGuess(hidden);
  for (int turn = 1; turn <= kGuessesPerRound; ++turn) {
    player.NameRow(c, wrong);
    session.Click("guess");
    // Guesses 1 to 9 must offer only "Try again"; the tenth offers only "Too many guesses!".
    const std::string outcome = turn < kGuessesPerRound ? "Try again" : "Too many guesses!";
    ASSERT_EQ(session.Page().Captions(), std::vector<std::string>{outcome}) << "guess " << turn;
    session.Click(outcome);
    if (turn < kGuessesPerRound) {
      ASSERT_EQ(session.Page().paragraph, c.guessPage) << "after guess " << turn;
    }
  }

  const PageView lost = session.Page();
  EXPECT_EQ(lost.paragraph, c.lost);
  std::vector<int> shownRow;
  // Pictures that are not treasures give a negative kind and are skipped.
  for (int resource : lost.Pictures())
    if (KindShown(resource) >= 0) shownRow.push_back(KindShown(resource));
  // Only the first c.positions entries of `hidden` are meaningful.
  EXPECT_EQ(shownRow, std::vector<int>(hidden.begin(), hidden.begin() + c.positions)) << "the hidden row is shown";
  EXPECT_EQ(lost.Captions(), round.offered);

  // A snapshot taken before the forfeit, so that the price is measured from it.
  const Variables before = session.Vars();
  session.Click(round.forfeit);
  EXPECT_EQ(session.Page().paragraph, c.penalty);
  // Looked at again after the Information page: paid once.
  session.Menu("Information");
  session.Toolbar("Rtrn");
  const PageView penalty = session.Page();
  EXPECT_EQ(penalty.paragraph, c.penalty);
  // Compared with the snapshot, not an absolute value, because what each case holds differs.
  EXPECT_EQ(session.Value(round.paidFrom), before[size_t(round.paidFrom)].value - round.price);
  ASSERT_EQ(penalty.Captions(), std::vector<std::string>{"Continue"});
  session.Click("Continue");
  EXPECT_EQ(session.Page().paragraph, c.roundStart);
  // The penalty page leads to a fresh round, with its turn count reset.
  EXPECT_EQ(session.Value(var::kTurns), 0) << "a new round";
}

// Case names become test names. The cases with nothing held show only "Continue", and clicking it
// costs 6 Health.
INSTANTIATE_TEST_SUITE_P(
    Challenges, LostRounds,
    testing::Values(
        LostRound{"FirstGivesUpAPotion", 1, {{var::kClairvoyancePotions, 2}, {var::kSalves, 1}},
                  {"clairvoyance potion", "fireproof salve", "pillar of flame"}, "clairvoyance potion",
                  var::kClairvoyancePotions, 1},
        LostRound{"FirstWithNothingHeldStandsInTheFlames", 1, {}, {"Continue"}, "Continue", var::kHealth, 6},
        LostRound{"ThirdGivesUpSalve", 3, {{var::kSalves, 1}, {var::kLotions, 1}},
                  {"soothing cream lotion", "fireproof salve", "pillar of flame"}, "fireproof salve", var::kSalves, 1},
        LostRound{"FifthStandsInThePillar", 5, {{var::kLotions, 1}, {var::kHealingPotions, 1}},
                  {"soothing cream lotion", "potion of healing", "pillar of flame"}, "pillar of flame", var::kHealth, 6},
        LostRound{"SixthWithNothingHeld", 6, {}, {"Continue"}, "Continue", var::kHealth, 6},
        LostRound{"SeventhGivesUpAFireGem", 7, {{var::kGemsHeld, 2}},
                  {"fire gem", "pillar of flame"}, "fire gem", var::kGemsHeld, 1}),
    [](const testing::TestParamInfo<LostRound>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qf::playthrough
