/*
 * Holds the treasure game's rules as fixed tables and small pure functions that the playthrough
 * tests check pages against. The challenge table gives each challenge's page numbers, shape and
 * burn scale. A prize table holds which won rounds offer each prize item. Per-kind count-variable
 * numbers come from two small lookup arrays. Score, Flames, Burn and Outcome follow one guess from
 * its feedback to its marks, its Health cost and the button offered next.
 */
#include "tests/playthrough/rules.h"

#include <algorithm>

namespace qf::playthrough {
namespace {

// Rows are in challenge order, so ChallengeNumber(n) reads index n-1 through at() and throws for a
// number outside 1..7.
constexpr std::array<Challenge, 7> kChallenges = {{
    // number, round start, guess, evaluation, won, prize, lost, penalty, items, clairvoyance,
    // afterwards; restart point, positions, kinds, gems needed, starting kind; burn by total
    {1, 175, 173, 169, 170, 177, 172, 176, 179, 168, 162, 0, 3, 3, 3, 0, {3, 2, 1, 0, 0}},
    {2, 192, 190, 187, 188, 193, 189, 191, 194, 186, 163, 1, 3, 4, 3, 1, {3, 2, 1, 0, 0}},
    {3, 201, 199, 196, 197, 202, 198, 200, 203, 195, 164, 2, 3, 5, 3, 4, {3, 2, 1, 0, 0}},
    {4, 210, 208, 205, 206, 211, 207, 209, 212, 204, 165, 3, 3, 6, 4, 5, {3, 2, 1, 0, 0}},
    {5, 219, 217, 214, 215, 220, 216, 218, 221, 213, 166, 4, 4, 4, 4, 2, {4, 3, 2, 1, 0}},
    {6, 228, 226, 223, 224, 229, 225, 227, 230, 222, 167, 5, 4, 5, 5, 4, {5, 3, 2, 1, 0}},
    {7, 237, 235, 232, 233, 238, 234, 236, 240, 231, 239, 6, 4, 6, 6, 5, {6, 4, 2, 1, 0}},
}};

// Rounds won at which a prize is offered: the ones listed, and every round from `from` on.
struct PrizeRounds {
  std::array<int, 4> listed;  // 0 lists nothing: a round is won before a prize
  int from = 0;               // 0: no such tail
  bool Offered(int won) const {
    // For example, challenge 4's clairvoyance {{1, 3}, 5} is offered after rounds 1, 3, 5, 6 and
    // onward, but not after 2 or 4.
    return std::find(listed.begin(), listed.end(), won) != listed.end() || (from > 0 && won >= from);
  }
};

struct PrizeRow {
  PrizeRounds clairvoyance, lotion, salve;
};

// Indexed by challenge number minus one; each row holds the clairvoyance, lotion and salve columns
// in that order.
const PrizeRow kPrizeTable[7] = {
    {{{1}, 4}, {{2}, 5}, {{3}, 0}},
    {{{1}, 4}, {{2}, 5}, {{3, 5, 7}, 0}},
    {{{2}, 6}, {{1}, 4}, {{3, 6, 8}, 0}},
    {{{1, 3}, 5}, {{2, 4}, 6}, {{2, 5, 8}, 0}},
    {{{1, 3}, 5}, {{3, 5}, 8}, {{2, 4, 7}, 0}},
    {{{1, 5, 8}, 0}, {{3}, 7}, {{2, 4, 6}, 9}},
    {{{}, 0}, {{1, 2, 3, 4}, 0}, {{}, 5}},
};

// Indexed by kind 0..kKinds-1 with no bounds check.
constexpr int kHiddenCount[kKinds] = {9, 10, 13, 14, 11, 12};
constexpr int kWorkingCount[kKinds] = {3, 4, 7, 8, 5, 6};

}  // namespace

const std::array<Challenge, 7>& Challenges() { return kChallenges; }
const Challenge& ChallengeNumber(int number) { return kChallenges.at(size_t(number - 1)); }

int HiddenCountVariable(int kind) { return kHiddenCount[kind]; }
int WorkingCountVariable(int kind) { return kWorkingCount[kind]; }

// Exact matches are counted first; only the unmatched treasures are pooled per kind for partly
// right. Hidden 012 against guess 210 gives right 1 (position 1) and partlyRight 2 (the 0 and the
// 2).
Feedback Score(const Row& hidden, const Row& guess, int positions) {
  Feedback feedback;
  std::array<int, kKinds> hiddenLeft{}, guessedLeft{};
  for (int p = 0; p < positions; ++p) {
    if (hidden[size_t(p)] == guess[size_t(p)]) {
      ++feedback.right;
    } else {
      ++hiddenLeft[size_t(hidden[size_t(p)])];
      ++guessedLeft[size_t(guess[size_t(p)])];
    }
  }
  for (int k = 0; k < kKinds; ++k) feedback.partlyRight += std::min(hiddenLeft[size_t(k)], guessedLeft[size_t(k)]);
  return feedback;
}

// Right 1, total 3 over 4 positions gives tick, question, question, cross; entries past
// `positions` stay kBlank.
std::array<int, kMaxPositions> Flames(const Feedback& feedback, int positions) {
  std::array<int, kMaxPositions> flames{};
  for (int f = 0; f < positions; ++f)
    flames[size_t(f)] = f < feedback.right ? kTick : f < feedback.total() ? kQuestion : kCross;
  return flames;
}

// `total` must lie in 0..kMaxPositions, or at() throws.
int Burn(const Challenge& challenge, int total) { return challenge.burn.at(size_t(total)); }

// A fully right guess wins even when the burn left Health at 0, because that check comes first.
std::string Outcome(const Challenge& challenge, const Feedback& feedback, int health, int turn) {
  if (feedback.right == challenge.positions) return "You are correct!";
  if (health == 0) return "You are dead!";
  if (turn >= kGuessesPerRound) return "Too many guesses!";
  return "Try again";
}

std::string RowText(const Row& row, int positions) {
  std::string text;
  for (int p = 0; p < positions; ++p) text += std::to_string(row[size_t(p)]);
  return text;
}

bool PrizeByTable(int challenge, Prize prize, int roundsWon) {
  const PrizeRow& row = kPrizeTable[challenge - 1];
  switch (prize) {
    // A fire gem is offered after every won round, whatever the table says.
    case Prize::FireGem: return true;
    case Prize::Clairvoyance: return row.clairvoyance.Offered(roundsWon);
    case Prize::Lotion: return row.lotion.Offered(roundsWon);
    case Prize::Salve: return row.salve.Offered(roundsWon);
  }
  return false;
}

// Health 6 gets 5 back, Health 10 gets 4, and Health 23 or more gets 1.
int RestHealing(int health) {
  if (health < 7) return 5;
  if (health < 11) return 4;
  if (health < 17) return 3;
  if (health < 23) return 2;
  return 1;
}

}  // namespace qf::playthrough
