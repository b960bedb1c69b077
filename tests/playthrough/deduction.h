#pragma once
// The solver's reasoning about one hidden row: every row still possible after the flames
// it has seen, and the next row to name. It sees only what a reader sees (the flames,
// a treasure a clairvoyance potion shows), never the hidden variables.
#include <vector>

#include "tests/playthrough/rules.h"

namespace qf::playthrough {

class Deduction {
public:
  explicit Deduction(const Challenge& challenge);

  void Learn(const Row& guess, const Feedback& feedback);
  void Reveal(int position, int kind);

  // Among the rows still possible, the one that burns least on average, then the one that
  // leaves the fewest rows in the worst case. The first guess of a round is chosen the same
  // way among all rows.
  Row NextGuess() const;
  // Any row naming the same treasures as `answer` in another order burns nothing: the
  // solver names one to spend a guess. Without one, a row with one treasure changed.
  Row SpareGuess(const Row& answer) const;

  const std::vector<Row>& possible() const { return possible_; }

private:
  const Challenge& challenge_;
  std::vector<Row> possible_;
  bool narrowed_ = false;
};

// Every row of the challenge, in counting order.
std::vector<Row> AllRows(const Challenge& challenge);

}  // namespace qf::playthrough
