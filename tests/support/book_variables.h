#pragma once
// The Glimmerdeep book's variables by number, as its table gives them, for the tests and
// benchmarks that set up or read a reading: named once, here.
#include "book/reading.h"
#include "book/variables.h"

namespace qf::test {

namespace var {
inline constexpr int kGuard = 0, kClairvoyancePotions = 2, kDefeatChoice = 15, kGemsNeeded = 16,
                     kGemsHeld = 17, kSalves = 18, kSalveTurns = 19, kSalveTurnsMax = 20, kFrogs = 22,
                     kRoundsWon = 23, kRevealedOf3 = 39, kRevealedOf4 = 40, kPartlyRight = 96, kRight = 97,
                     kTotal = 98, kHealingPotions = 139, kHealth = 140, kRounds = 142, kScore = 143,
                     kLotions = 144, kTurns = 147, kPrizeChoice = 148;
// The record of this round's guesses: the treasures named, row after row, and the flame
// each one drew.
inline constexpr int kRecordFirst = 56, kRecordLast = 91, kFlamesFirst = 99, kFlamesLast = 134;
}  // namespace var

// The treasure hidden, and the one guessed, at `position` (0..3) of a row of `kinds` kinds.
inline int HiddenVariable(int position, int kinds) {
  return position < 3 ? 24 + 4 * position + (kinds - 3) : 36 + (kinds - 4);
}
inline int GuessVariable(int position, int kinds) { return HiddenVariable(position, kinds) + 17; }

// A reader deep in the last challenge: every row of the record of guesses filled, items
// held, Health low, so that the conditional parts of the pages show.
inline void DeepInTheLastChallenge(book::Reading& reading) {
  for (int v : {var::kClairvoyancePotions, var::kHealingPotions, var::kLotions, var::kSalves, var::kFrogs})
    book::StoreVariableValue(reading, v, 3);
  book::StoreVariableValue(reading, var::kTurns, 9);
  book::StoreVariableValue(reading, var::kHealth, 3);
  book::StoreVariableValue(reading, var::kGemsNeeded, 6);
  book::StoreVariableValue(reading, var::kGemsHeld, 2);
  for (int v = var::kRecordFirst; v <= var::kRecordLast; ++v) book::StoreVariableValue(reading, v, v % 6);
  for (int v = var::kFlamesFirst; v <= var::kFlamesLast; ++v) book::StoreVariableValue(reading, v, 1 + v % 3);
}

}  // namespace qf::test
