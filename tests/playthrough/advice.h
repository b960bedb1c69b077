#pragma once
// The play the book itself advises, as the Hints page and the pages where the reader
// decides tell it: one of each thing from the master's cabinet; in the Ember Hall the
// chest's gifts instead of its fire gems until the satchel holds ten jars of lotion (the
// most it carries), lotion first, else clairvoyance, else salve; a jar of lotion whenever
// the guess page warns that one bad row could kill, the potion of healing only once the
// lotion is gone; clairvoyance at the start of each round from the fifth chamber; salve in
// the Throne of Coals whenever none protects; each round opened with two kinds; and after
// a death the chamber begun again from the Restart page.
#include "tests/playthrough/player.h"

namespace qf::playthrough {

// Jars of lotion held before the first chamber's fire gems are claimed.
inline constexpr int kAdvisedLotions = 10;
// Deaths after which the reader, as the "Defeated" page suggests, begins the chamber again.
inline constexpr int kAdvisedRestarts = 3;

// The advice, with rows chosen by the solver or, drawn by `seed`, by a person.
Strategy BookAdvice(Guessing guessing = Guessing::Solver, uint32_t seed = 1);

// The solver without the advice: fire gems whenever offered.
Strategy GemsOnly();

// The first row of a round as the guess pages advise it: the row the round sets out, all
// of the chamber's first kind, with the last place (of three) or the last two (of four)
// touched once, so that it holds two kinds.
Row HintsOpening(const Challenge& challenge);

}  // namespace qf::playthrough
