/*
 * Narrows one hidden row by elimination. The candidate list starts as every row from AllRows, and
 * each Learn or Reveal erases the rows that disagree with what was seen. NextGuess scores
 * candidates by the pair from Merit: lowest total burn first, then smallest worst-case group.
 * Before any narrowing, NextGuess reuses an opening cached per challenge number. SpareGuess
 * reorders or alters a known row so that it is not that row.
 */
#include "tests/playthrough/deduction.h"

#include <algorithm>
#include <map>
#include <utility>

namespace qf::playthrough {
namespace {

// How good a guess is against the rows still possible: its total burn over them (the
// average, times their number), then the largest group of rows one answer would leave.
std::pair<long, size_t> Merit(const Challenge& challenge, const Row& guess, const std::vector<Row>& possible) {
  long burn = 0;
  // One bucket per answer, indexed right*(kMaxPositions+1)+partlyRight, so no two answers share a
  // bucket.
  std::array<size_t, (kMaxPositions + 1) * (kMaxPositions + 1)> groups{};
  for (const Row& row : possible) {
    const Feedback feedback = Score(row, guess, challenge.positions);
    // A fully right answer ends the round, so it adds no burn.
    if (feedback.right < challenge.positions) burn += Burn(challenge, feedback.total());
    ++groups[size_t(feedback.right * (kMaxPositions + 1) + feedback.partlyRight)];
  }
  return {burn, *std::max_element(groups.begin(), groups.end())};
}

Row Best(const Challenge& challenge, const std::vector<Row>& from, const std::vector<Row>& possible) {
  // Requires `from` to be non-empty.
  Row best = from.front();
  std::pair<long, size_t> bestMerit = Merit(challenge, best, possible);
  for (const Row& row : from) {
    const auto merit = Merit(challenge, row, possible);
    // The pairs compare in order: lower burn wins and group size breaks ties. The strict < keeps
    // the earliest row on a full tie.
    if (merit < bestMerit) {
      best = row;
      bestMerit = merit;
    }
  }
  return best;
}

}  // namespace

std::vector<Row> AllRows(const Challenge& challenge) {
  std::vector<Row> rows;
  Row row{};
  for (;;) {
    rows.push_back(row);
    int p = challenge.positions - 1;
    while (p >= 0 && row[size_t(p)] == challenge.kinds - 1) row[size_t(p--)] = 0;
    // Every digit was at its top, so the last row is already pushed; the 2-by-3 case returns 9
    // rows.
    if (p < 0) return rows;
    ++row[size_t(p)];
  }
}

Deduction::Deduction(const Challenge& challenge) : challenge_(challenge), possible_(AllRows(challenge)) {}

void Deduction::Learn(const Row& guess, const Feedback& feedback) {
  // Keeps only the rows that, taken as the hidden row, would have given this same feedback to this
  // guess.
  std::erase_if(possible_, [&](const Row& row) { return Score(row, guess, challenge_.positions) != feedback; });
  narrowed_ = true;
}

void Deduction::Reveal(int position, int kind) {
  std::erase_if(possible_, [&](const Row& row) { return row[size_t(position)] != kind; });
  narrowed_ = true;
}

Row Deduction::NextGuess() const {
  // After narrowing, both the guess pool and the judged set are the remaining rows.
  if (narrowed_) return Best(challenge_, possible_, possible_);
  // The opening is the same in every round of a challenge: worked out once.
  static std::map<int, Row> openings;
  const auto known = openings.find(challenge_.number);
  if (known != openings.end()) return known->second;
  // The map is function-static, so its cache is shared by every Deduction in the process and keyed
  // only by challenge number.
  return openings[challenge_.number] = Best(challenge_, possible_, possible_);
}

Row Deduction::SpareGuess(const Row& answer) const {
  Row spare = answer;
  for (int p = 1; p < challenge_.positions; ++p) {
    // Swapping two equal treasures would leave the row unchanged, so those positions are skipped.
    if (answer[size_t(p)] == answer[0]) continue;
    std::swap(spare[0], spare[size_t(p)]);
    return spare;
  }
  // Every position holds the same kind, so no reordering differs. The first treasure moves to the
  // next kind instead, wrapping to 0 after kinds-1.
  spare[0] = (answer[0] + 1) % challenge_.kinds;
  return spare;
}

}  // namespace qf::playthrough
