// Every challenge's evaluation page against the rules, for every hidden row and every
// guess: right and partly right, the flames, the burn, the record row and the outcome.
// The page is built directly (hidden row, counts and guess set as the round start and the
// guess page leave them). A build takes some 30 microseconds, so challenges 1 to 6 are
// checked whole (challenge 6: 390,625 pairs, about 13 seconds); challenge 7's 1,679,616
// pairs would take most of a minute, and are sampled (see Pairs). Under the sanitizers,
// which look at what a build touches rather than at the rules (the plain build checks
// those), every challenge is sampled so, one pair an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "tests/playthrough/deduction.h"
#include "tests/playthrough/page_bench.h"
#include "tests/playthrough/rules.h"

namespace qf::playthrough {
namespace {

constexpr int kReportedMismatches = 10;

// What the reader brings to one evaluation besides the two rows: the pairs are spread
// over every Health from 1 to 25, every turn from 1 to 10 and some salve, so that deaths,
// the tenth guess and protected guesses meet every kind of answer.
struct Circumstances {
  int health, turn, salve;
};
Circumstances CircumstancesOf(long pair) {
  return {int(1 + pair % 25), int(1 + pair % 10), pair % 11 == 0 ? int(1 + pair % 3) : 0};
}

// Challenge 7's pairs, sampled in two strata: every hidden row with up to four guesses of
// every answer that row can give (all four right, three right, ... none), and every guess
// with up to four hidden rows of every answer it can get, spread evenly through each
// answer's rows. So every row is met as hidden row and as guess, and each with every
// answer: 115,658 pairs.
#if defined(QF_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr size_t kSampledPerAnswer = kSanitized ? 1 : 4;

std::vector<std::pair<size_t, size_t>> Pairs(const Challenge& c, const std::vector<Row>& rows) {
  const size_t n = rows.size();
  std::vector<std::pair<size_t, size_t>> pairs;
  if (c.number < 7 && !kSanitized) {
    for (size_t h = 0; h < n; ++h)
      for (size_t g = 0; g < n; ++g) pairs.emplace_back(h, g);
    return pairs;
  }
  std::vector<bool> taken(n * n);
  const auto take = [&](size_t h, size_t g) {
    if (!taken[h * n + g]) pairs.emplace_back(h, g);
    taken[h * n + g] = true;
  };
  for (size_t fixed = 0; fixed < n; ++fixed) {
    std::vector<std::vector<size_t>> byAnswer((kMaxPositions + 1) * (kMaxPositions + 1));
    for (size_t other = 0; other < n; ++other) {
      const Feedback f = Score(rows[fixed], rows[other], c.positions);
      byAnswer[size_t(f.right * (kMaxPositions + 1) + f.partlyRight)].push_back(other);
    }
    for (const std::vector<size_t>& answer : byAnswer) {
      for (size_t k = 0; k < std::min(kSampledPerAnswer, answer.size()); ++k) {
        const size_t other = answer[(k * answer.size() / kSampledPerAnswer + fixed) % answer.size()];
        take(fixed, other);  // `fixed` hidden
        take(other, fixed);  // `fixed` guessed
      }
    }
  }
  return pairs;
}

class EvaluationPage : public testing::TestWithParam<int> {
protected:
  void SetRows(const Challenge& c, const Row& hidden, const Row& guess) {
    for (int k = 0; k < kKinds; ++k) bench_.Set(HiddenCountVariable(k), 0);
    for (int p = 0; p < c.positions; ++p) {
      bench_.Set(HiddenVariable(p, c.kinds), hidden[size_t(p)]);
      bench_.Set(HiddenCountVariable(hidden[size_t(p)]), bench_.Value(HiddenCountVariable(hidden[size_t(p)])) + 1);
    }
    for (int p = 0; p < c.positions; ++p) bench_.Set(GuessVariable(p, c.kinds), guess[size_t(p)]);
  }

  // Differences from the rules, as text; empty when the page answered as they say.
  std::string Check(const Challenge& c, const Row& hidden, const Row& guess, const Circumstances& at) {
    const Feedback expected = Score(hidden, guess, c.positions);
    const auto flames = Flames(expected, c.positions);
    const int burn = expected.right == c.positions ? 0 : Burn(c, expected.total());
    const int health = at.salve > 0 ? at.health : std::max(0, at.health - burn);
    std::ostringstream problems;
    const auto expect = [&](const char* what, int shown, int wanted) {
      if (shown != wanted) problems << " " << what << " " << shown << " (rules: " << wanted << ")";
    };
    expect("right", bench_.Value(var::kRight), expected.right);
    expect("partly right", bench_.Value(var::kPartlyRight), expected.partlyRight);
    expect("total", bench_.Value(var::kTotal), expected.total());
    for (int f = 0; f < c.positions; ++f) expect("flame", bench_.Value(FlameVariable(f)), flames[size_t(f)]);
    expect("Health", bench_.Value(var::kHealth), health);
    expect("salve", bench_.Value(var::kSalveTurns), std::max(0, at.salve - 1));
    if (at.turn < kGuessesPerRound) {
      for (int p = 0; p < c.positions; ++p)
        expect("recorded treasure", bench_.Value(RecordGemVariable(at.turn, p)), guess[size_t(p)]);
      for (int f = 0; f < c.positions; ++f)
        expect("recorded flame", bench_.Value(RecordFlameVariable(at.turn, f)), flames[size_t(f)]);
    }
    const std::string outcome = Outcome(c, expected, health, at.turn);
    if (bench_.buttons() != 1 || bench_.Caption(0) != outcome)
      problems << " outcome \"" << bench_.Caption(0) << "\" of " << bench_.buttons() << " (rules: \"" << outcome
               << "\")";
    if (bench_.messages() > 0) problems << " " << bench_.messages() << " messages";
    return problems.str();
  }

  PageBench bench_;
};

TEST_P(EvaluationPage, AnswersEveryGuessAgainstEveryRowAsTheRulesDo) {
  const Challenge& c = ChallengeNumber(GetParam());
  const std::vector<Row> rows = AllRows(c);
  long pair = 0, mismatches = 0;
  for (const auto& [h, g] : Pairs(c, rows)) {
    const Circumstances at = CircumstancesOf(pair++);
    SetRows(c, rows[h], rows[g]);
    bench_.Set(var::kGuard, 0);  // the guess page clears it
    bench_.Set(var::kHealth, at.health);
    bench_.Set(var::kSalveTurns, at.salve);
    bench_.Set(var::kTurns, at.turn);
    bench_.Build(c.evaluation);
    std::string problems = Check(c, rows[h], rows[g], at);
    // Built again, as a repaint or a return would: the burn is not taken twice.
    if (problems.empty() && pair % 997 == 0) {
      bench_.Build(c.evaluation);
      problems = Check(c, rows[h], rows[g], at);
      if (!problems.empty()) problems = " built again:" + problems;
    }
    if (!problems.empty() && ++mismatches <= kReportedMismatches)
      ADD_FAILURE() << "page " << c.evaluation << ": guess " << RowText(rows[g], c.positions) << " against "
                    << RowText(rows[h], c.positions) << " at Health " << at.health << ", turn " << at.turn
                    << ", salve " << at.salve << ":" << problems;
  }
  EXPECT_EQ(mismatches, 0) << "of " << pair << " pairs";
}

INSTANTIATE_TEST_SUITE_P(Challenges, EvaluationPage, testing::Range(1, 8),
                         [](const testing::TestParamInfo<int>& param) {
                           return "Challenge" + std::to_string(param.param);
                         });

}  // namespace
}  // namespace qf::playthrough
