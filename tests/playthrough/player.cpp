/*
 * Plays the book through a BookSession the way a reader would, by clicking captions, pressing
 * buttons and using the toolbar, while checking each page against the rules in the variables the
 * session exposes. PlayBook drives Open and EnterFirstChallenge, then PlayChallenges, which loops
 * PlayChallenge over PlayRound. Each round goes through the same steps: CheckRecord, UseItems,
 * ChooseGuess, NameRow and Evaluate. Wins go to TakePrize, losses to PayForLostRound, and deaths
 * to BeginAgain. Several members carry state between calls: itemRoundsLeft_,
 * expectedSalveProtection_, the revealed dome and beforeRest_. Rest depends on TakePrize having
 * stored beforeRest_ on the prize page.
 */
#include "tests/playthrough/player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/playthrough/advice.h"

namespace qf::playthrough {
namespace {

// Indexed by challenge number minus one to build the Restart page's caption, so there is one entry
// for each of the seven challenges.
constexpr const char* kOrdinals[] = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh"};

// Reads the referee-only hidden variable for each used position; positions past c.positions keep
// the Row's default value.
Row HiddenRow(const Challenge& c, const Variables& vars) {
  Row row{};
  for (int p = 0; p < c.positions; ++p) row[size_t(p)] = vars.at(size_t(HiddenVariable(p, c.kinds))).value;
  return row;
}

int Held(const Variables& vars, int variable) { return vars.at(size_t(variable)).value; }

// The pictures of one record row or of one evaluated guess: flames, spacer, treasures.
std::vector<int> RowPictures(const Row& guess, const std::array<int, kMaxPositions>& flames, int positions) {
  // For four positions this gives nine pictures: four flames, one spacer, four treasures. Each
  // flame picture is offset from the spacer resource by that position's flame value.
  std::vector<int> pictures;
  for (int f = 0; f < positions; ++f) pictures.push_back(Resource(kSpacerPicture + flames[size_t(f)]));
  pictures.push_back(Resource(kSpacerPicture));
  for (int p = 0; p < positions; ++p) pictures.push_back(Resource(kSmallTreasurePicture + guess[size_t(p)]));
  return pictures;
}

}  // namespace

// A linear search over the large treasure pictures. Grey domes and any other resource give -1,
// which callers use to filter picture lists.
int KindShown(int resource) {
  for (int k = 0; k < kKinds; ++k)
    if (Resource(kLargeTreasurePicture + k) == resource) return k;
  return -1;
}

// itemRoundsLeft_ is copied from strategy_ rather than from the moved-from parameter; this works
// because strategy_ is declared, and so initialized, first.
Player::Player(BookSession& session, Strategy strategy)
    : s_(session),
      strategy_(std::move(strategy)),
      itemRoundsLeft_(strategy_.roundsForItems),
      personChoices_(strategy_.personSeed) {}

// The two ticks and Next move past the splash. Four Continues cross the framing pages, and each
// purchase is followed by Continue.
void Player::Open() {
  s_.Run("tick");
  s_.Run("tick");
  s_.Toolbar("Next");
  EXPECT_EQ(s_.Page().paragraph, kOpening);
  for (int page = 0; page < 4; ++page) s_.Click("Continue");
  EXPECT_EQ(s_.Page().paragraph, kCabinet);
  for (const std::string& item : strategy_.purchases) {
    s_.Click(item);
    s_.Click("Continue");
  }
  ASSERT_EQ(s_.Page().paragraph, kFirstDoor) << "the purchases spend all seven points";
  s_.Click("Continue");
  ASSERT_EQ(s_.Page().paragraph, kFirstRoom);
}

void Player::EnterFirstChallenge() {
  const Variables vars = s_.Vars();
  EXPECT_EQ(Held(vars, var::kGemsHeld), 0);
  EXPECT_EQ(Held(vars, var::kGemsNeeded), ChallengeNumber(1).gemsNeeded);
  s_.Click("Hear the Demon's rules");
  s_.Click("Continue");
  ASSERT_EQ(s_.Page().paragraph, ChallengeNumber(1).roundStart);
}

// Returns -1 if any challenge ends in a death that may not be begun again, or if a fatal assertion
// fired along the way.
int Player::PlayBook() {
  Open();
  EnterFirstChallenge();
  if (!PlayChallenges(1, 7) || testing::Test::HasFatalFailure()) return -1;
  const int score = s_.Value(var::kScore);
  ReadEnding(score);
  return score;
}

bool Player::PlayChallenges(int first, int last) {
  for (int number = first; number <= last; ++number) {
    const Challenge& c = ChallengeNumber(number);
    if (!PlayChallenge(c) || testing::Test::HasFatalFailure()) return false;
    // The seventh challenge leads to the ending rather than a rest page, so no Rest follows it.
    if (c.number < 7) Rest(c);
  }
  return true;
}

bool Player::PlayChallenge(const Challenge& c) {
  for (;;) {
    // A Dead round skips both TakePrize and PayForLostRound; the page it stopped on then decides
    // below whether the challenge goes on.
    const RoundEnd end = PlayRound(c);
    if (testing::Test::HasFatalFailure()) return false;
    if (end == RoundEnd::Won) {
      TakePrize(c);
    } else if (end == RoundEnd::Lost) {
      PayForLostRound(c);
    }
    const int paragraph = s_.Page().paragraph;
    // After a prize or penalty, returning to the round start means more rounds are needed;
    // reaching c.afterwards means the challenge is passed.
    if (paragraph == c.roundStart) continue;
    if (paragraph == c.afterwards) return true;
    EXPECT_EQ(paragraph, kDefeated);
    ++journal_.deaths;
    ++journal_.deathsIn[size_t(c.number - 1)];
    // The restart budget is shared across the whole book, so one late death can end a game that
    // died earlier too.
    if (!BeginAgain(c)) return false;
  }
}

RoundEnd Player::PlayRound(const Challenge& c) {
  const PageView start = s_.Page();
  EXPECT_EQ(start.paragraph, c.roundStart);
  EXPECT_EQ(start.PictureButtons(), std::vector<int>(size_t(c.positions), Resource(kGreyGemPicture)));
  const Variables vars = s_.Vars();
  const Row hidden = HiddenRow(c, vars);
  for (int k = 0; k < c.kinds; ++k)
    EXPECT_EQ(Held(vars, HiddenCountVariable(k)), std::count(hidden.begin(), hidden.begin() + c.positions, k))
        << "kind " << k << " hidden in " << RowText(hidden, c.positions);
  for (int p = 0; p < c.positions; ++p) {
    EXPECT_LT(hidden[size_t(p)], c.kinds);
    EXPECT_EQ(Held(vars, GuessVariable(p, c.kinds)), c.startKind) << "the row starts with the challenge's kind";
  }
  // Only the first round of a challenge records challengeStart. After a restart the round start is
  // reached again with no rounds won, so the entry is overwritten.
  if (Held(vars, var::kRoundsWon) == 0) {
    journal_.challengeStart[size_t(c.number - 1)] = vars;
    EXPECT_EQ(Held(vars, var::kGemsHeld), 0);
    EXPECT_EQ(Held(vars, var::kGemsNeeded), c.gemsNeeded);
  }
  s_.Click("begin");

  Deduction deduction(c);
  revealedPosition_ = -1;
  std::vector<Turn> turns;  // newest first, as the record shows them
  // Items are used before the guess is chosen, so a clairvoyance reveal on turn one already
  // narrows the deduction that ChooseGuess reads.
  for (int turn = 1;; ++turn) {
    CheckRecord(c, turns);
    UseItems(c, deduction, turn - 1);
    const Row guess = ChooseGuess(c, deduction, turn - 1);
    NameRow(c, guess);
    std::string outcome;
    const Feedback feedback = Evaluate(c, guess, turn, outcome);
    if (testing::Test::HasFatalFailure()) return RoundEnd::Dead;
    turns.insert(turns.begin(), {guess, Flames(feedback, c.positions)});
    s_.Click(outcome);
    // A win is tested before the death caption, and Learn runs only for guesses that neither win
    // nor end the round.
    if (feedback.right == c.positions) {
      ++journal_.roundsWon;
      return RoundEnd::Won;
    }
    if (outcome == "You are dead!") return RoundEnd::Dead;
    if (outcome == "Too many guesses!") {
      ++journal_.roundsLost;
      return RoundEnd::Lost;
    }
    deduction.Learn(guess, feedback);
  }
}

// The guess page lists every earlier guess of the round, newest first.
void Player::CheckRecord(const Challenge& c, const std::vector<Turn>& turns) {
  const PageView page = s_.Page();
  ASSERT_EQ(page.paragraph, c.guessPage);
  ASSERT_TRUE(page.story);
  std::vector<int> expected;
  // The page holds at most kGuessesPerRound - 1 earlier guesses, so older turns beyond that are
  // left out of the expected pictures.
  for (size_t t = 0; t < turns.size() && t < size_t(kGuessesPerRound - 1); ++t) {
    const auto row = RowPictures(turns[t].guess, turns[t].flames, c.positions);
    expected.insert(expected.end(), row.begin(), row.end());
  }
  EXPECT_EQ(page.Pictures(), expected) << "the record of " << turns.size() << " guesses on " << c.guessPage;
}

Row Player::ChooseGuess(const Challenge& c, const Deduction& deduction, int turns) {
  if (strategy_.guessing == Guessing::Person) return PersonGuess(c, deduction, turns);
  // A spare guess is considered only when exactly one row fits, a target score is set, and at
  // least two guesses remain: the spare and then the answer.
  if (deduction.possible().size() == 1 && strategy_.targetScore > 0 && turns + 2 <= kGuessesPerRound) {
    const Variables vars = s_.Vars();
    // Salve is kept for guesses that would burn.
    if (Held(vars, var::kSalveTurns) > 0) return deduction.NextGuess();
    // Guesses every round still to come will at least take, by a generous guess.
    constexpr int kGuessesPerRoundToCome = 6;
    // Example: score 100, three turns made, five rounds still needed gives 100 + 3 + 2 + 30 = 135.
    // With a target of 150 the solver spends a spare guess.
    const int projected = Held(vars, var::kScore) + turns + 2 + kGuessesPerRoundToCome * RoundsStillNeeded(c, vars);
    if (projected <= strategy_.targetScore) return deduction.SpareGuess(deduction.possible().front());
  }
  return deduction.NextGuess();
}

// The opening the Hints advise, with the place a potion showed set as it showed it; then
// any row that fits every answer so far.
Row Player::PersonGuess(const Challenge& c, const Deduction& deduction, int turns) {
  if (turns == 0) {
    Row row = HintsOpening(c);
    // Keeps the kind the clairvoyance potion showed at its dome, overriding the Hints opening
    // there.
    if (revealedPosition_ >= 0) row[size_t(revealedPosition_)] = revealedKind_;
    return row;
  }
  const std::vector<Row>& rows = deduction.possible();
  // Draws from personChoices_, seeded from strategy_.personSeed, so a given seed replays the same
  // person.
  std::uniform_int_distribution<size_t> pick(0, rows.size() - 1);
  return rows[pick(personChoices_)];
}

int Player::RoundsStillNeeded(const Challenge& c, const Variables& vars) const {
  // Counts the gems still missing in this challenge minus one, then adds the gems of every later
  // challenge. For example, needing 3 with 1 held gives 1 before the later terms.
  int rounds = Held(vars, var::kGemsNeeded) - Held(vars, var::kGemsHeld) - 1;
  // Challenges() is zero-based, so index c.number is the challenge after this one. The item rounds
  // below start at c.number - 1, which includes this challenge.
  for (int later = c.number; later < 7; ++later) rounds += Challenges()[size_t(later)].gemsNeeded;
  for (int later = c.number - 1; later < 7; ++later) rounds += itemRoundsLeft_[size_t(later)];
  return rounds;
}

// Touches each treasure until it shows the kind wanted; each touch steps to the next kind.
void Player::NameRow(const Challenge& c, const Row& row) {
  for (int p = 0; p < c.positions; ++p) {
    // The page is re-read after every touch, because a press changes the picture at that position.
    for (int touches = 0;; ++touches) {
      const std::vector<int> shown = s_.Page().PictureButtons();
      ASSERT_GE(shown.size(), size_t(c.positions));
      const int kind = KindShown(shown[size_t(p)]);
      ASSERT_GE(kind, 0) << "treasure " << p << " shows picture " << shown[size_t(p)];
      if (kind == row[size_t(p)]) break;
      // Stops a treasure that never reaches the wanted kind from looping forever; after c.kinds
      // touches every kind should have been seen.
      ASSERT_LT(touches, c.kinds) << "treasure " << p << " never shows kind " << row[size_t(p)];
      s_.Press(p);
      EXPECT_EQ(KindShown(s_.Page().PictureButtons().at(size_t(p))), (kind + 1) % c.kinds)
          << "a touch steps to the next kind";
    }
  }
}

Feedback Player::Evaluate(const Challenge& c, const Row& guess, int turn, std::string& outcome) {
  // The hidden row and health are read before the click, because the evaluation page may change
  // both.
  const Variables before = s_.Vars();
  const Row hidden = HiddenRow(c, before);
  s_.Click("guess");
  const PageView page = s_.Page();
  const Variables after = s_.Vars();
  EXPECT_EQ(page.paragraph, c.evaluation);
  EXPECT_EQ(Held(after, var::kTurns), turn);

  const Feedback expected = Score(hidden, guess, c.positions);
  const Feedback shown{Held(after, var::kRight), Held(after, var::kPartlyRight)};
  const std::string where = "guess " + RowText(guess, c.positions) + " against " + RowText(hidden, c.positions) +
                            " in challenge " + std::to_string(c.number);
  EXPECT_EQ(shown, expected) << where;
  EXPECT_EQ(Held(after, var::kTotal), expected.total()) << where;
  const auto flames = Flames(expected, c.positions);
  for (int f = 0; f < c.positions; ++f) EXPECT_EQ(Held(after, FlameVariable(f)), flames[size_t(f)]) << where;
  const std::vector<int> pictures = page.Pictures();
  const std::vector<int> row = RowPictures(guess, flames, c.positions);
  EXPECT_TRUE(pictures.size() >= row.size() && std::equal(row.begin(), row.end(), pictures.begin()))
      << "the flames and the guess are shown: " << where;

  const int health = Held(before, var::kHealth);
  const int salve = Held(before, var::kSalveTurns);
  // A fully right guess never burns. Otherwise the burn depends on the total right and partly
  // right. Example: health 10, burn 4, no salve gives 6; with two salve turns health stays 10 and
  // the salve drops to 1.
  const int burn = expected.right == c.positions ? 0 : Burn(c, expected.total());
  const int expectedHealth = salve > 0 ? health : std::max(0, health - burn);
  EXPECT_EQ(Held(after, var::kHealth), expectedHealth) << where << " with salve for " << salve;
  EXPECT_EQ(Held(after, var::kSalveTurns), std::max(0, salve - 1)) << where;
  // Only turns before the last are written to the record variables.
  if (turn < kGuessesPerRound) {
    for (int p = 0; p < c.positions; ++p)
      EXPECT_EQ(Held(after, RecordGemVariable(turn, p)), guess[size_t(p)]) << where << ", record " << turn;
    for (int f = 0; f < c.positions; ++f)
      EXPECT_EQ(Held(after, RecordFlameVariable(turn, f)), flames[size_t(f)]) << where << ", record " << turn;
  }
  outcome = Outcome(c, expected, Held(after, var::kHealth), turn);
  EXPECT_EQ(page.Captions(), std::vector<std::string>{outcome}) << where;
  ++journal_.guesses;
  // Returns the feedback the page showed rather than the computed one, so the solver learns only
  // what a reader could see.
  return shown;
}

void Player::UseItems(const Challenge& c, Deduction& deduction, int turns) {
  Variables vars = s_.Vars();
  // Clairvoyance is tried only before the first guess of a round. Salve goes on only when none is
  // active, and only from the strategy's chosen challenge onwards.
  if (turns == 0 && c.number >= strategy_.clairvoyanceFrom && Held(vars, var::kClairvoyancePotions) > 0)
    UseItem(c, "clairvoyance potion", deduction);
  if (Held(vars, var::kSalveTurns) == 0 && c.number >= strategy_.salveFrom && Held(vars, var::kSalves) > 0)
    UseItem(c, "fireproof salve", deduction);
  for (;;) {
    vars = s_.Vars();
    const int health = Held(vars, var::kHealth);
    const bool unprotected = Held(vars, var::kSalveTurns) == 0;
    // Healing repeats while health is at or below the first entry of the challenge's burn table
    // and no salve protects. Variables are re-read each pass, and the loop ends when health rises
    // or both remedies run out.
    if (!unprotected || health > c.burn[0]) return;
    // In danger the solver drinks the potion first: it gives back most when Health is
    // lowest. The book advises a person to keep it until the lotion is gone.
    const bool healing = Held(vars, var::kHealingPotions) > 0;
    const bool lotion = Held(vars, var::kLotions) > 0;
    if (healing && (strategy_.healingFirst || !lotion)) {
      UseItem(c, "potion of healing", deduction);
    } else if (lotion) {
      UseItem(c, "soothing cream lotion", deduction);
    } else {
      return;
    }
  }
}

// Through the satchel: the items page and the item's page are aside, and Return comes
// back to the guess page.
void Player::UseItem(const Challenge& c, const std::string& caption, Deduction& deduction) {
  const Variables before = s_.Vars();
  s_.Click("item");
  const PageView satchel = s_.Page();
  EXPECT_EQ(satchel.paragraph, c.items);
  EXPECT_FALSE(satchel.story);
  s_.Click(caption);
  const PageView page = s_.Page();
  const Variables after = s_.Vars();
  EXPECT_FALSE(page.story);
  const int health = Held(before, var::kHealth);
  if (caption == "clairvoyance potion") {
    EXPECT_EQ(page.paragraph, c.clairvoyance);
    EXPECT_EQ(Held(after, var::kClairvoyancePotions), Held(before, var::kClairvoyancePotions) - 1);
    // One dome clears among grey ones: which, and what it hid.
    std::vector<int> domes;
    // Only grey domes and large treasure pictures count as domes. Exactly one of them must have
    // cleared, and p is its position.
    for (int resource : page.Pictures())
      if (resource == Resource(kGreyGemPicture) || KindShown(resource) >= 0) domes.push_back(resource);
    ASSERT_EQ(domes.size(), size_t(c.positions)) << "the domes on " << page.paragraph;
    ASSERT_EQ(std::count(domes.begin(), domes.end(), Resource(kGreyGemPicture)), c.positions - 1);
    const int p = int(std::find_if(domes.begin(), domes.end(), [](int r) { return KindShown(r) >= 0; }) - domes.begin());
    const int kind = KindShown(domes[size_t(p)]);
    const Row hidden = HiddenRow(c, after);
    EXPECT_EQ(kind, hidden[size_t(p)]) << "the potion shows what lies under dome " << p;
    EXPECT_EQ(Held(after, GuessVariable(p, c.kinds)), kind) << "the reader's treasure there turns to match";
    deduction.Reveal(p, kind);
    // Remembered for PersonGuess, which sets the first guess of this round to match.
    revealedPosition_ = p;
    revealedKind_ = kind;
    ++journal_.clairvoyanceUsed;
  } else if (caption == "soothing cream lotion") {
    EXPECT_EQ(page.paragraph, kLotionPage);
    EXPECT_EQ(Held(after, var::kLotions), Held(before, var::kLotions) - 1);
    // The lotion adds 8 health, capped at kFullHealth.
    EXPECT_EQ(Held(after, var::kHealth), std::min(kFullHealth, health + 8));
    ++journal_.lotionsUsed;
  } else if (caption == "potion of healing") {
    EXPECT_EQ(page.paragraph, kHealingPage);
    EXPECT_EQ(Held(after, var::kHealingPotions), Held(before, var::kHealingPotions) - 1);
    EXPECT_EQ(Held(after, var::kHealth), kFullHealth);
    ++journal_.healingUsed;
  } else if (caption == "fireproof salve") {
    EXPECT_EQ(page.paragraph, kSalvePage);
    EXPECT_EQ(Held(after, var::kSalves), Held(before, var::kSalves) - 1);
    EXPECT_EQ(Held(after, var::kSalveTurns), expectedSalveProtection_);
    journal_.salveProtection.push_back(Held(after, var::kSalveTurns));
    // Each salve is expected to protect one guess fewer than the last, but never fewer than four:
    // 7, 6, 5, 4, 4 and so on. BeginAgain resets this.
    expectedSalveProtection_ = std::max(4, expectedSalveProtection_ - 1);
  }
  s_.Toolbar("Rtrn");
  const PageView back = s_.Page();
  EXPECT_EQ(back.paragraph, c.guessPage);
  EXPECT_TRUE(back.story);
}

void Player::TakePrize(const Challenge& c) {
  const PageView won = s_.Page();
  const Variables vars = s_.Vars();
  ASSERT_EQ(won.paragraph, c.won);
  const int roundsWon = Held(vars, var::kRoundsWon);
  std::vector<int> shownRow;
  for (int resource : won.Pictures())
    if (KindShown(resource) >= 0) shownRow.push_back(KindShown(resource));
  const Row hidden = HiddenRow(c, vars);
  EXPECT_EQ(shownRow, std::vector<int>(hidden.begin(), hidden.begin() + c.positions)) << "the row found is shown";
  struct Offer {
    Prize prize;
    const char* caption;
    int held;  // variable, or -1 for the fire gem
  };
  const Offer offers[] = {{Prize::FireGem, "fire gem", -1},
                          {Prize::Clairvoyance, "clairvoyance potion", var::kClairvoyancePotions},
                          {Prize::Lotion, "soothing cream lotion", var::kLotions},
                          {Prize::Salve, "fireproof salve", var::kSalves}};
  std::vector<std::string> expected;
  // The fire gem is offered whenever the prize table allows it. An item is offered only while
  // fewer than kItemLimit are held.
  for (const Offer& offer : offers)
    if (PrizeByTable(c.number, offer.prize, roundsWon) && (offer.held < 0 || Held(vars, offer.held) < kItemLimit))
      expected.push_back(offer.caption);
  EXPECT_EQ(won.Captions(), expected) << "challenge " << c.number << " after " << roundsWon << " rounds won";

  const Offer* chosen = &offers[0];
  // In the first challenge with lotionsWanted set, the lotion count decides; otherwise the
  // challenge's remaining item rounds do. Either way, taking an item spends one of those rounds.
  const bool wantsItems = strategy_.lotionsWanted > 0 && c.number == 1
                              ? Held(vars, var::kLotions) < strategy_.lotionsWanted
                              : itemRoundsLeft_[size_t(c.number - 1)] > 0;
  for (Prize wanted : strategy_.prizes[size_t(c.number - 1)]) {
    // Prize values index offers directly except Salve, which maps to the fourth entry.
    const Offer& offer = offers[wanted == Prize::Salve ? 3 : int(wanted)];
    if (wantsItems && won.HasButton(offer.caption)) {
      chosen = &offer;
      --itemRoundsLeft_[size_t(c.number - 1)];
      break;
    }
  }
  s_.Click(chosen->caption);
  const PageView prize = s_.Page();
  // Saved here so that Rest can compare the rest page against the state before resting.
  beforeRest_ = s_.Vars();
  EXPECT_EQ(prize.paragraph, c.prize);
  const int variable = chosen->held < 0 ? var::kGemsHeld : chosen->held;
  EXPECT_EQ(Held(beforeRest_, variable), Held(vars, variable) + 1) << chosen->caption;
  ASSERT_EQ(prize.Captions().size(), 1u);
  s_.Press(0);
}

void Player::PayForLostRound(const Challenge& c) {
  const PageView lost = s_.Page();
  const Variables before = s_.Vars();
  ASSERT_EQ(lost.paragraph, c.lost);
  // The forfeit order is clairvoyance potion, then lotion, then pillar of flame, then plain
  // Continue.
  const char* forfeit = Held(before, var::kClairvoyancePotions) > 0 ? "clairvoyance potion"
                        : Held(before, var::kLotions) > 0          ? "soothing cream lotion"
                        : lost.HasButton("pillar of flame")         ? "pillar of flame"
                                                                    : "Continue";
  s_.Click(forfeit);
  const PageView penalty = s_.Page();
  const Variables after = s_.Vars();
  EXPECT_EQ(penalty.paragraph, c.penalty);
  // Compared through std::string because comparing two const char* with == would compare pointers,
  // not text.
  if (forfeit == std::string("clairvoyance potion")) {
    EXPECT_EQ(Held(after, var::kClairvoyancePotions), Held(before, var::kClairvoyancePotions) - 1);
  } else if (forfeit == std::string("soothing cream lotion")) {
    EXPECT_EQ(Held(after, var::kLotions), Held(before, var::kLotions) - 1);
  } else {
    // Both the pillar of flame and Continue are expected to cost 6 health, floored at 0.
    EXPECT_EQ(Held(after, var::kHealth), std::max(0, Held(before, var::kHealth) - 6));
  }
  ASSERT_EQ(penalty.Captions().size(), 1u);
  s_.Press(0);
}

// A death sends the reader back to the start of the challenge by the Restart page.
bool Player::BeginAgain(const Challenge& c) {
  if (journal_.restarts >= strategy_.restartsAllowed) return false;
  ++journal_.restarts;
  s_.Toolbar("Rstrt");
  s_.Click(std::string("Return to the ") + kOrdinals[c.number - 1] + " chamber");
  // A restart resets the salve expectation to the book's own maximum and restores this challenge's
  // item rounds.
  expectedSalveProtection_ = s_.Value(var::kSalveTurnsMax);
  itemRoundsLeft_[size_t(c.number - 1)] = strategy_.roundsForItems[size_t(c.number - 1)];
  // Restarting the first challenge returns to its room, so the rules page has to be crossed again.
  if (c.number == 1) EnterFirstChallenge();
  return s_.Page().paragraph == c.roundStart;
}

// The rest page heals once, shortens the salve, and clears the round's record.
void Player::Rest(const Challenge& finished) {
  // Uses the variables saved on the prize page, since by now the rest has already healed and
  // cleared the record.
  const Variables& before = beforeRest_;
  const PageView rest = s_.Page();
  const Variables after = s_.Vars();
  ASSERT_EQ(rest.paragraph, finished.afterwards);
  const int health = Held(before, var::kHealth);
  EXPECT_EQ(Held(after, var::kHealth), std::min(kFullHealth, health + RestHealing(health)))
      << "rest after challenge " << finished.number;
  EXPECT_EQ(Held(after, var::kSalveTurns), std::max(0, Held(before, var::kSalveTurns) - 1));
  EXPECT_EQ(Held(after, var::kRoundsWon), 0);
  // The whole record grid is checked for every turn and every kMaxPositions slot, not only the
  // positions this challenge used.
  for (int turn = 1; turn < kGuessesPerRound; ++turn) {
    for (int p = 0; p < kMaxPositions; ++p) {
      EXPECT_EQ(Held(after, RecordGemVariable(turn, p)), 0) << "record of turn " << turn;
      EXPECT_EQ(Held(after, RecordFlameVariable(turn, p)), 0) << "record of turn " << turn;
    }
  }
  s_.Toolbar("Next");
  const PageView next = s_.Page();
  EXPECT_EQ(next.paragraph, ChallengeNumber(finished.number + 1).roundStart);
  EXPECT_TRUE(next.story);
}

void Player::ReadEnding(int score) {
  const PageView ending = s_.Page();
  ASSERT_EQ(ending.paragraph, kEnding);
  const std::string rounds = std::to_string(s_.Value(var::kRounds));
  // Score and rounds must each appear surrounded by spaces, so a number is not matched inside a
  // longer one.
  for (const std::string& number : {std::to_string(score), rounds})
    EXPECT_NE(ending.Text().find(" " + number + " "), std::string::npos) << number << " in " << ending.Text();
  s_.Click("Go through the curtain");
  EXPECT_EQ(s_.Page().paragraph, kCurtain);
  s_.Click("Look into the mirror");
  const PageView mirror = s_.Page();
  EXPECT_EQ(mirror.paragraph, kMirror);
  // The likeness resource follows from the score: below 145 it is 29, below 160 it is 2, otherwise
  // 30. A score of 150 therefore expects 2, and only that one of the three may appear.
  const int likeness = score < 145 ? 29 : score < 160 ? 2 : 30;
  const std::vector<int> pictures = mirror.Pictures();
  std::vector<int> shown;
  for (int picture : {29, 2, 30})
    if (std::count(pictures.begin(), pictures.end(), Resource(picture))) shown.push_back(picture);
  EXPECT_EQ(shown, std::vector<int>{likeness}) << "score " << score;
}

}  // namespace qf::playthrough
