/*
 * Builds playthrough strategies: the book's advised one, a variant with no prizes or lotions, and
 * a first row for hints.
 */
#include "tests/playthrough/advice.h"

namespace qf::playthrough {

Strategy BookAdvice(Guessing guessing, uint32_t seed) {
  Strategy strategy;  // its purchases are one of each thing
  strategy.prizes[0] = {Prize::Lotion, Prize::Clairvoyance, Prize::Salve};
  strategy.lotionsWanted = kAdvisedLotions;
  strategy.salveFrom = 7;
  strategy.clairvoyanceFrom = 5;
  strategy.healingFirst = false;
  strategy.restartsAllowed = kAdvisedRestarts;
  strategy.guessing = guessing;
  strategy.personSeed = seed;
  return strategy;
}

Strategy GemsOnly() {
  Strategy strategy = BookAdvice();
  strategy.prizes = {};
  strategy.lotionsWanted = 0;
  return strategy;
}

Row HintsOpening(const Challenge& c) {
  Row row{};
  // The first half of the positions, rounded up, gets startKind and the rest the next kind,
  // wrapping at kinds: 5 positions, kind 3 of 4 gives 3,3,3,0,0.
  for (int p = 0; p < c.positions; ++p) row[size_t(p)] = p < (c.positions + 1) / 2 ? c.startKind : (c.startKind + 1) % c.kinds;
  return row;
}

}  // namespace qf::playthrough
