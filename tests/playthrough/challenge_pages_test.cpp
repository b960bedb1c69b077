// The pages around a round, for every challenge, built directly and held to the rules in
// every case, where the playthroughs meet only the cases their play brings: the round
// start's hiding and counting, the treasures and the satchel on the guess page, the
// prizes offered and given, the forfeit paid, the clairvoyance potion, the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "book/restart_points.h"
#include "book/variables.h"
#include "tests/playthrough/book_session.h"
#include "tests/playthrough/page_bench.h"
#include "tests/playthrough/rules.h"

namespace qf::playthrough {
namespace {

std::vector<std::string> Captions(const PageBench& bench) {
  std::vector<std::string> captions;
  for (int row = 0; row < bench.buttons(); ++row) captions.emplace_back(bench.Caption(row));
  return captions;
}

class ChallengePages : public testing::TestWithParam<int> {
protected:
  const Challenge& c() const { return ChallengeNumber(GetParam()); }
  Row Hidden() const {
    Row row{};
    for (int p = 0; p < c().positions; ++p) row[size_t(p)] = bench_.Value(HiddenVariable(p, c().kinds));
    return row;
  }
  PageBench bench_;
};

// Each round start settles the last round's score, hides a new row and counts it, sets
// the reader's row to the challenge's kind and clears the record. From the second
// challenge on it also begins the challenge (no gems held, the restart point saved with
// that) as long as no round is won; the first challenge does that in its room instead.
TEST_P(ChallengePages, RoundStartHidesCountsAndBeginsTheChallengeOnce) {
  const int k = c().restartPoint;
  std::array<std::array<bool, kKinds>, kMaxPositions> seen{};
  bench_.Seed(uint32_t(GetParam()));
  for (int draw = 0; draw < 300; ++draw) {
    const int turns = draw % 4, roundsWon = draw % 3 == 0 ? 0 : 1;
    bench_.Set(var::kScore, 40);
    bench_.Set(var::kRounds, 9);
    bench_.Set(var::kTurns, turns);
    bench_.Set(var::kRoundsWon, roundsWon);
    bench_.Set(var::kGemsHeld, 2);
    bench_.Set(var::kGemsNeeded, 9);
    book::SetRestartPoint(bench_.reading(), k, 0, int16_t(c().roundStart - 1));
    for (int turn = 1; turn < kGuessesPerRound; ++turn)
      for (int p = 0; p < c().positions; ++p) {
        bench_.Set(RecordGemVariable(turn, p), 1);
        bench_.Set(RecordFlameVariable(turn, p), 1);
      }
    bench_.Build(c().roundStart);

    const Row hidden = Hidden();
    for (int p = 0; p < c().positions; ++p) {
      ASSERT_LT(hidden[size_t(p)], c().kinds);
      seen[size_t(p)][size_t(hidden[size_t(p)])] = true;
      EXPECT_EQ(bench_.Value(GuessVariable(p, c().kinds)), c().startKind);
    }
    for (int kind = 0; kind < kKinds; ++kind)
      EXPECT_EQ(bench_.Value(HiddenCountVariable(kind)),
                std::count(hidden.begin(), hidden.begin() + c().positions, kind));
    for (int turn = 1; turn < kGuessesPerRound; ++turn)
      for (int p = 0; p < c().positions; ++p) {
        EXPECT_EQ(bench_.Value(RecordGemVariable(turn, p)), 0);
        EXPECT_EQ(bench_.Value(RecordFlameVariable(turn, p)), 0);
      }
    EXPECT_EQ(bench_.Value(var::kScore), 40 + turns);
    EXPECT_EQ(bench_.Value(var::kRounds), 9 + (turns > 0 ? 1 : 0));
    EXPECT_EQ(bench_.Value(var::kTurns), 0);

    const book::RestartState& point = bench_.reading().restart(k);
    const bool begins = c().number > 1 && roundsWon == 0;
    EXPECT_EQ(point.validFlag != 0, begins) << "restart point " << k << " after " << roundsWon << " rounds won";
    EXPECT_EQ(bench_.Value(var::kGemsHeld), begins ? 0 : 2);
    EXPECT_EQ(bench_.Value(var::kGemsNeeded), begins ? c().gemsNeeded : 9);
    if (begins) {
      for (int v = 0; v < Glimmerdeep().variableCount(); ++v) {
        const uint16_t bytes = book::RawValueBytes(bench_.reading(), v);
        EXPECT_EQ(point.savedValues[size_t(2 * v)] | point.savedValues[size_t(2 * v + 1)] << 8, bytes)
            << "restart point " << k << " keeps %" << v << " as the challenge begins";
      }
    }
    ASSERT_EQ(bench_.messages(), 0);
  }
  for (int p = 0; p < c().positions; ++p)
    for (int kind = 0; kind < c().kinds; ++kind)
      EXPECT_TRUE(seen[size_t(p)][size_t(kind)]) << "kind " << kind << " never hidden at " << p;
}

// Each treasure steps to the next kind and the last back to the first; the satchel is
// offered only when something in it can help.
TEST_P(ChallengePages, GuessPageStepsTheTreasuresAndOffersTheSatchel) {
  for (int kind = 0; kind < c().kinds; ++kind) {
    for (int p = 0; p < c().positions; ++p) bench_.Set(GuessVariable(p, c().kinds), kind);
    bench_.Build(c().guessPage);
    for (int p = 0; p < c().positions; ++p) {
      const script::Hotword* treasure = bench_.HotwordOf(p);
      ASSERT_NE(treasure, nullptr);
      EXPECT_EQ(treasure->variable, GuessVariable(p, c().kinds));
      EXPECT_EQ(treasure->value, (kind + 1) % c().kinds) << "treasure " << p << " showing kind " << kind;
      EXPECT_EQ(bench_.Target(p), c().guessPage);
    }
  }
  struct Satchel {
    int variable, health;
    bool offered;
  };
  const Satchel cases[] = {{var::kClairvoyancePotions, 25, true}, {var::kSalves, 25, true},
                           {var::kLotions, 25, false},            {var::kLotions, 24, true},
                           {var::kHealingPotions, 25, false},     {var::kHealingPotions, 3, true},
                           {var::kGemsHeld, 3, false}};
  for (const Satchel& satchel : cases) {
    for (int v : {var::kClairvoyancePotions, var::kSalves, var::kLotions, var::kHealingPotions, var::kGemsHeld})
      bench_.Set(v, v == satchel.variable ? 1 : 0);
    bench_.Set(var::kHealth, satchel.health);
    bench_.Build(c().guessPage);
    const std::vector<std::string> captions = Captions(bench_);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "item"), satchel.offered ? 1 : 0)
        << "holding %" << satchel.variable << " at Health " << satchel.health;
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "guess"), 1);
    const auto item = std::find(captions.begin(), captions.end(), "item");
    if (item == captions.end()) continue;
    const int row = int(item - captions.begin());
    EXPECT_EQ(bench_.Target(row), c().items);
    EXPECT_EQ(bench_.HotwordOf(row)->action, script::HotwordAction::GoAside) << "the satchel is looked into aside";
  }
}

// The guess page warns whenever one row of nothing but crosses, at this challenge's worst
// burn, would kill, and then gives Health in points; not when salve protects the guess.
TEST_P(ChallengePages, GuessPageWarnsWhenOneBadRowWouldKill) {
  constexpr const char* kNumbers[] = {"", "one", "two", "three", "four", "five", "six"};
  const int worst = c().burn[0];
  struct Danger {
    int health, salve;
    bool warned;
  };
  const Danger cases[] = {{worst + 1, 0, false}, {worst, 0, true}, {1, 0, true}, {worst, 2, false}, {25, 0, false}};
  for (const Danger& danger : cases) {
    bench_.Set(var::kHealth, danger.health);
    bench_.Set(var::kSalveTurns, danger.salve);
    bench_.Build(c().guessPage);
    const std::string text = bench_.Text();
    const std::string where = "Health " + std::to_string(danger.health) + ", salve for " + std::to_string(danger.salve);
    EXPECT_EQ(text.find("could be your last") != std::string::npos, danger.warned) << where << ": " << text;
    if (danger.warned) {
      const std::string points = std::string(kNumbers[danger.health]) + (danger.health == 1 ? " point" : " points");
      EXPECT_NE(text.find("You have " + points + " of Health left"), std::string::npos) << where << ": " << text;
      EXPECT_NE(text.find(std::string("burn for ") + kNumbers[worst] + " here"), std::string::npos) << text;
    }
  }
}

struct Item {
  const char* caption;
  int variable;
  int page;  // 0: the challenge's clairvoyance page
};
constexpr Item kItems[] = {{"clairvoyance potion", var::kClairvoyancePotions, 0},
                           {"soothing cream lotion", var::kLotions, kLotionPage},
                           {"potion of healing", var::kHealingPotions, kHealingPage},
                           {"fireproof salve", var::kSalves, kSalvePage}};

// The satchel offers every item held, each aside, the lotion and the potion of healing
// only below full Health.
TEST_P(ChallengePages, ItemsPageOffersWhatIsHeldAndCanHelp) {
  for (int held = 0; held < 16; ++held) {
    for (int health : {24, 25}) {
      for (int i = 0; i < 4; ++i) bench_.Set(kItems[i].variable, held >> i & 1);
      bench_.Set(var::kHealth, health);
      bench_.Build(c().items);
      std::vector<std::string> expected;
      for (int i = 0; i < 4; ++i)
        if ((held >> i & 1) && (health < kFullHealth || (i != 1 && i != 2))) expected.push_back(kItems[i].caption);
      ASSERT_EQ(Captions(bench_), expected) << "items " << held << " at Health " << health;
      for (int row = 0; row < bench_.buttons(); ++row) {
        for (const Item& item : kItems) {
          if (bench_.Caption(row) == item.caption) {
            EXPECT_EQ(bench_.Target(row), item.page ? item.page : c().clairvoyance);
          }
        }
        EXPECT_EQ(bench_.HotwordOf(row)->action, script::HotwordAction::GoAside) << "Return comes back to the guess page";
      }
    }
  }
}

// The lost page offers each thing held to give up, or the pillar of flame; with nothing
// held the pillar is the only way, and one "Continue" leads to it.
TEST_P(ChallengePages, LostPageOffersWhatIsHeldOrThePillar) {
  struct Forfeit {
    const char* caption;
    int variable, choice;
  };
  const Forfeit forfeits[] = {{"fire gem", var::kGemsHeld, 1},
                              {"clairvoyance potion", var::kClairvoyancePotions, 2},
                              {"soothing cream lotion", var::kLotions, 3},
                              {"potion of healing", var::kHealingPotions, 4},
                              {"fireproof salve", var::kSalves, 5}};
  for (int held = 0; held < 32; ++held) {
    for (int f = 0; f < 5; ++f) bench_.Set(forfeits[f].variable, held >> f & 1);
    bench_.Set(var::kDefeatChoice, 3);
    bench_.Build(c().lost);
    std::vector<std::string> expected;
    for (int f = 0; f < 5; ++f)
      if (held >> f & 1) expected.push_back(forfeits[f].caption);
    expected.push_back(held ? "pillar of flame" : "Continue");
    ASSERT_EQ(Captions(bench_), expected) << "held " << held;
    for (int row = 0; row < bench_.buttons(); ++row) {
      EXPECT_EQ(bench_.Target(row), c().penalty);
      if (!held) {
        EXPECT_EQ(bench_.Value(var::kDefeatChoice), 0) << "the pillar is chosen for the reader";
        continue;
      }
      int choice = 0;  // the pillar
      for (const Forfeit& forfeit : forfeits)
        if (bench_.Caption(row) == forfeit.caption) choice = forfeit.choice;
      const script::Hotword* button = bench_.HotwordOf(row);
      EXPECT_EQ(button->action, script::HotwordAction::Assign);
      EXPECT_EQ(button->variable, var::kDefeatChoice);
      EXPECT_EQ(button->value, choice) << bench_.Caption(row);
    }
  }
}

TEST_P(ChallengePages, WonPageOffersThePrizeTable) {
  struct Offer {
    Prize prize;
    const char* caption;
    int held;
  };
  const Offer offers[] = {{Prize::FireGem, "fire gem", -1},
                          {Prize::Clairvoyance, "clairvoyance potion", var::kClairvoyancePotions},
                          {Prize::Lotion, "soothing cream lotion", var::kLotions},
                          {Prize::Salve, "fireproof salve", var::kSalves}};
  for (int won = 1; won <= 10; ++won) {
    for (int held : {kItemLimit - 1, kItemLimit}) {
      bench_.Set(var::kRoundsWon, won);
      for (const Offer& offer : offers)
        if (offer.held >= 0) bench_.Set(offer.held, held);
      bench_.Build(c().won);
      std::vector<std::string> expected;
      for (const Offer& offer : offers)
        if (PrizeByTable(c().number, offer.prize, won) && (offer.held < 0 || held < kItemLimit))
          expected.push_back(offer.caption);
      EXPECT_EQ(Captions(bench_), expected) << won << " rounds won, " << held << " of each item held";
      for (int row = 0; row < bench_.buttons(); ++row) EXPECT_EQ(bench_.Target(row), c().prize);
    }
  }
}

// The prize is given once however often the page is built; the last fire gem opens the
// way on, any other prize leads to a new round.
TEST_P(ChallengePages, PrizePageGivesThePrizeOnce) {
  struct Given {
    Prize prize;
    int variable;
  };
  const Given prizes[] = {{Prize::FireGem, var::kGemsHeld},
                          {Prize::Clairvoyance, var::kClairvoyancePotions},
                          {Prize::Lotion, var::kLotions},
                          {Prize::Salve, var::kSalves}};
  for (const Given& given : prizes) {
    for (int gems : {0, c().gemsNeeded - 1}) {
      for (int v : {var::kClairvoyancePotions, var::kLotions, var::kSalves}) bench_.Set(v, 2);
      bench_.Set(var::kGemsHeld, gems);
      bench_.Set(var::kGemsNeeded, c().gemsNeeded);
      bench_.Set(var::kPrizeChoice, int(given.prize));
      bench_.Set(var::kGuard, 0);  // the won page clears it
      const int before = bench_.Value(given.variable);
      bench_.Build(c().prize);
      bench_.Build(c().prize);
      EXPECT_EQ(bench_.Value(given.variable), before + 1) << "prize " << int(given.prize);
      const bool passed = bench_.Value(var::kGemsHeld) == c().gemsNeeded;
      ASSERT_EQ(bench_.buttons(), 1);
      EXPECT_EQ(bench_.Target(0), passed ? c().afterwards : c().roundStart)
          << "prize " << int(given.prize) << " with " << gems << " gems held";
    }
  }
}

// The forfeit chosen on the lost page is paid once: one of the thing given up, or six
// points of Health for the pillar of flame, which can kill.
TEST_P(ChallengePages, PenaltyPageTakesTheForfeitOnce) {
  struct Forfeit {
    int choice, variable, health, price;
    const char* outcome;
    int next;
  };
  const Forfeit forfeits[] = {{0, var::kHealth, 10, 6, "Continue", c().roundStart},
                              {0, var::kHealth, 6, 6, "You are dead!", kDefeated},
                              {1, var::kGemsHeld, 10, 1, "Continue", c().roundStart},
                              {2, var::kClairvoyancePotions, 10, 1, "Continue", c().roundStart},
                              {3, var::kLotions, 10, 1, "Continue", c().roundStart},
                              {4, var::kHealingPotions, 10, 1, "Continue", c().roundStart},
                              {5, var::kSalves, 10, 1, "Continue", c().roundStart}};
  for (const Forfeit& forfeit : forfeits) {
    for (int v : {var::kGemsHeld, var::kClairvoyancePotions, var::kLotions, var::kHealingPotions, var::kSalves})
      bench_.Set(v, 2);
    bench_.Set(var::kHealth, forfeit.health);
    bench_.Set(var::kDefeatChoice, forfeit.choice);
    bench_.Set(var::kGuard, 0);  // the lost page clears it
    const int before = bench_.Value(forfeit.variable);
    bench_.Build(c().penalty);
    bench_.Build(c().penalty);
    EXPECT_EQ(bench_.Value(forfeit.variable), before - forfeit.price) << "forfeit " << forfeit.choice;
    EXPECT_EQ(Captions(bench_), std::vector<std::string>{forfeit.outcome}) << "forfeit " << forfeit.choice;
    EXPECT_EQ(bench_.Target(0), forfeit.next);
  }
}

// A potion shows one place, drawn once per visit, and turns the reader's treasure there
// to what is hidden; every place comes up.
TEST_P(ChallengePages, ClairvoyanceShowsOnePlaceOnce) {
  const int revealed = c().positions == 3 ? var::kRevealedOf3 : var::kRevealedOf4;
  std::array<bool, kMaxPositions> shown{};
  bench_.Seed(uint32_t(100 + GetParam()));
  for (int draw = 0; draw < 100; ++draw) {
    for (int p = 0; p < c().positions; ++p) {
      bench_.Set(HiddenVariable(p, c().kinds), (draw + 2 * p) % c().kinds);
      bench_.Set(GuessVariable(p, c().kinds), (draw + 2 * p + 1) % c().kinds);
    }
    bench_.Set(var::kClairvoyancePotions, 3);
    bench_.Set(var::kGuard, 0);  // the items page clears it
    bench_.Build(c().clairvoyance);
    const int place = bench_.Value(revealed);
    bench_.Build(c().clairvoyance);
    ASSERT_EQ(bench_.Value(revealed), place) << "the same place when built again";
    ASSERT_LT(place, c().positions);
    shown[size_t(place)] = true;
    EXPECT_EQ(bench_.Value(var::kClairvoyancePotions), 2);
    const Row hidden = Hidden();
    std::vector<int> domes;
    for (int p = 0; p < c().positions; ++p) {
      const int kind = bench_.Value(GuessVariable(p, c().kinds));
      EXPECT_EQ(kind, p == place ? hidden[size_t(p)] : (draw + 2 * p + 1) % c().kinds) << "place " << p;
      domes.push_back(Resource(p == place ? kLargeTreasurePicture + hidden[size_t(p)] : kGreyGemPicture));
    }
    const std::vector<int> pictures = bench_.Pictures();
    EXPECT_NE(std::search(pictures.begin(), pictures.end(), domes.begin(), domes.end()), pictures.end())
        << "the domes, one of them clear, at place " << place;
  }
  for (int p = 0; p < c().positions; ++p) EXPECT_TRUE(shown[size_t(p)]) << "place " << p << " never shown";
}

INSTANTIATE_TEST_SUITE_P(Challenges, ChallengePages, testing::Range(1, 8),
                         [](const testing::TestParamInfo<int>& param) {
                           return "Challenge" + std::to_string(param.param);
                         });

// The rest after each of the first six challenges heals once by the rest table, shortens
// or ends the salve, clears the rounds won and the record, and Next leads on.
class RestPages : public testing::TestWithParam<int> {};

TEST_P(RestPages, HealOnceShortenTheSalveAndLeadOn) {
  const Challenge& c = ChallengeNumber(GetParam());
  PageBench bench;
  for (int health = 0; health <= kFullHealth; ++health) {
    for (int salve : {0, 1, 2, 7}) {
      bench.Set(var::kHealth, health);
      bench.Set(var::kSalveTurns, salve);
      bench.Set(var::kRoundsWon, 3);
      bench.Set(RecordGemVariable(4, 3), 2);
      bench.Set(RecordFlameVariable(9, 2), 3);
      bench.Set(var::kGuard, 0);  // the prize page's way here clears it
      bench.Build(c.afterwards);
      bench.Build(c.afterwards);
      EXPECT_EQ(bench.Value(var::kHealth), std::min(kFullHealth, health + RestHealing(health))) << "Health " << health;
      EXPECT_EQ(bench.Value(var::kSalveTurns), std::max(0, salve - 1)) << "salve " << salve;
      EXPECT_EQ(bench.Value(var::kRoundsWon), 0);
      EXPECT_EQ(bench.Value(RecordGemVariable(4, 3)), 0);
      EXPECT_EQ(bench.Value(RecordFlameVariable(9, 2)), 0);
      EXPECT_EQ(bench.next(), ChallengeNumber(c.number + 1).roundStart);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AfterChallenges, RestPages, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& param) {
                           return "Challenge" + std::to_string(param.param);
                         });

// The shared item pages, each visit applied once: a lotion heals 8 up to 25, a potion of
// healing heals to 25, and successive pots of salve protect 7, 6, 5, 4, 4 ... guesses.
TEST(ItemPages, LotionHealingAndSalveWorkOncePerUse) {
  PageBench bench;
  for (int health = 0; health <= kFullHealth; ++health) {
    bench.Set(var::kHealth, health);
    bench.Set(var::kLotions, 2);
    bench.Set(var::kGuard, 0);  // the items page clears it
    bench.Build(kLotionPage);
    bench.Build(kLotionPage);
    EXPECT_EQ(bench.Value(var::kHealth), std::min(kFullHealth, health + 8)) << "lotion at Health " << health;
    EXPECT_EQ(bench.Value(var::kLotions), 1);

    bench.Set(var::kHealth, health);
    bench.Set(var::kHealingPotions, 2);
    bench.Set(var::kGuard, 0);
    bench.Build(kHealingPage);
    bench.Build(kHealingPage);
    EXPECT_EQ(bench.Value(var::kHealth), kFullHealth) << "potion at Health " << health;
    EXPECT_EQ(bench.Value(var::kHealingPotions), 1);
  }
  bench.Set(var::kSalveTurnsMax, 7);  // as the first door sets it
  bench.Set(var::kSalves, 8);
  std::vector<int> protection;
  for (int pot = 0; pot < 7; ++pot) {
    bench.Set(var::kSalveTurns, 1);
    bench.Set(var::kGuard, 0);
    bench.Build(kSalvePage);
    bench.Build(kSalvePage);
    protection.push_back(bench.Value(var::kSalveTurns));
  }
  EXPECT_EQ(protection, (std::vector<int>{7, 6, 5, 4, 4, 4, 4}));
  EXPECT_EQ(bench.Value(var::kSalves), 1);
}

// The mirror's likeness by the final score: below 145 the Fire Demon, 145 to 159 the fire
// priest, from 160 the old man.
TEST(Mirror, ShowsTheLikenessTheScoreEarns) {
  PageBench bench;
  for (int score : {28, 144, 145, 159, 160, 300}) {
    bench.Set(var::kScore, score);
    bench.Build(kMirror);
    const int likeness = score < 145 ? 29 : score < 160 ? 2 : 30;
    const std::vector<int> pictures = bench.Pictures();
    for (int picture : {29, 2, 30})
      EXPECT_EQ(std::count(pictures.begin(), pictures.end(), Resource(picture)), picture == likeness ? 1 : 0)
          << "picture " << picture << " at score " << score;
  }
}

}  // namespace
}  // namespace qf::playthrough
