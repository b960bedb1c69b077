#pragma once
// The play the book itself advises: Master Orrin's notes on the Hints page and in the
// first chamber say that the first hall's chest is the kindest and that what is taken
// there is needed in the last rooms, so the reader fills the satchel in the Ember Hall
// before claiming its third fire gem, keeps salve and clairvoyance for the hot chambers,
// and after a death begins the chamber again from the Restart page.
#include "tests/playthrough/player.h"

namespace qf::playthrough {

// Rounds of the first chamber whose prize is an item rather than a fire gem.
inline constexpr int kAdvisedFirstChamberItems = 10;
// Deaths after which the reader, as the "Defeated" page suggests, begins the chamber again.
inline constexpr int kAdvisedRestarts = 5;

Strategy BookAdvice();

// The same reader without the advice: fire gems whenever offered.
Strategy GemsOnly();

}  // namespace qf::playthrough
