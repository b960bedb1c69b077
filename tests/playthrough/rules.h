#pragma once
// The treasure game of Glimmerdeep as its rules are stated, written apart from the pages:
// the tests hold every page to these, so nothing here is read from the markup.
#include <array>
#include <cstdint>
#include <string>

#include "tests/support/book_variables.h"

namespace qf::playthrough {

inline constexpr int kMaxPositions = 4;
inline constexpr int kKinds = 6;
inline constexpr int kGuessesPerRound = 10;
inline constexpr int kFullHealth = 25;
inline constexpr int kItemLimit = 10;  // a prize item is offered only below this many held

// A row of treasures by position; positions past the challenge's are 0.
using Row = std::array<int, kMaxPositions>;

struct Challenge {
  int number;  // 1..7
  // Its pages, by paragraph number.
  int roundStart, guessPage, evaluation, won, prize, lost, penalty, items, clairvoyance, afterwards;
  int restartPoint;
  int positions, kinds, gemsNeeded, startKind;
  std::array<int, kMaxPositions + 1> burn;  // Health a guess costs, by its total
};

const std::array<Challenge, 7>& Challenges();
const Challenge& ChallengeNumber(int number);

// Shared pages.
inline constexpr int kOpening = 2, kRestartPage = 3, kInformation = 6, kDefeated = 171, kFirstRoom = 184;
inline constexpr int kCabinet = 246, kFirstDoor = 161, kEnding = 239, kCurtain = 242, kMirror = 241;
inline constexpr int kLotionPage = 180, kHealingPage = 181, kSalvePage = 182;

// Variables by number, as the book's table gives them.
namespace var = test::var;

// Treasures a challenge hides and the reader guesses: one variable per position and
// number of kinds.
using test::GuessVariable;
using test::HiddenVariable;
// Per kind: how many are hidden, and the count the evaluation works down.
int HiddenCountVariable(int kind);
int WorkingCountVariable(int kind);
// The guess just evaluated and its flames; the record of turn 1..9.
inline int EvaluatedGemVariable(int position) { return 92 + position; }
inline int FlameVariable(int flame) { return 135 + flame; }
inline int RecordGemVariable(int turn, int position) { return 56 + 4 * (turn - 1) + position; }
inline int RecordFlameVariable(int turn, int flame) { return 99 + 4 * (turn - 1) + flame; }

// Pictures by number.
inline constexpr int kLargeTreasurePicture = 5, kSmallTreasurePicture = 11, kSpacerPicture = 17,
                     kCrossPicture = 18, kGreyGemPicture = 21;

struct Feedback {
  int right = 0;
  int partlyRight = 0;
  int total() const { return right + partlyRight; }
  bool operator==(const Feedback&) const = default;
};

// Right: the same kind in the same place. Partly right: of what is left, every kind
// guessed as often as it is still hidden.
Feedback Score(const Row& hidden, const Row& guess, int positions);

// A flame's mark, also its value in the flame variables.
enum Flame : int { kBlank = 0, kCross = 1, kQuestion = 2, kTick = 3 };
// A tick per right treasure, then a question per partly right one, then crosses.
std::array<int, kMaxPositions> Flames(const Feedback& feedback, int positions);

int Burn(const Challenge& challenge, int total);

// The button the evaluation page offers after a guess, the first that applies: all
// right, dead (Health after the burn), the tenth guess, else another guess.
std::string Outcome(const Challenge& challenge, const Feedback& feedback, int health, int turn);

// "0120": a row as the kinds of its positions, for messages.
std::string RowText(const Row& row, int positions);

enum class Prize { FireGem = 0, Clairvoyance = 1, Lotion = 2, Salve = 4 };
// Whether the won page may offer the prize after `roundsWon` rounds of the challenge
// are won, by the prize table alone (an item also needs fewer than ten held).
bool PrizeByTable(int challenge, Prize prize, int roundsWon);

// Health the rest between challenges gives back.
int RestHealing(int health);

}  // namespace qf::playthrough
