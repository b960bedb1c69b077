#include "tests/playthrough/advice.h"

namespace qf::playthrough {

Strategy BookAdvice() {
  Strategy strategy;
  strategy.prizes[0] = {Prize::Salve, Prize::Lotion, Prize::Clairvoyance};
  strategy.roundsForItems[0] = kAdvisedFirstChamberItems;
  strategy.salveFrom = 6;
  strategy.clairvoyanceFrom = 5;
  strategy.restartsAllowed = kAdvisedRestarts;
  return strategy;
}

Strategy GemsOnly() {
  Strategy strategy = BookAdvice();
  strategy.prizes = {};
  strategy.roundsForItems = {};
  return strategy;
}

}  // namespace qf::playthrough
