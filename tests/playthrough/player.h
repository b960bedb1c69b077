#pragma once
// The solver playing Glimmerdeep through the page's own buttons: it sets its row by
// touching the treasure pictures, names it, reads the flames, uses items from its satchel,
// chooses prizes and forfeits, rests, and goes on to the ending. On the way a referee
// holds every page to the rules: the flames and burn of each guess, the record of guesses,
// the prizes offered, each item's effect and each rest's healing. The referee may look at
// the hidden variables; the solver never does.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/playthrough/book_session.h"
#include "tests/playthrough/deduction.h"
#include "tests/playthrough/rules.h"

namespace qf::playthrough {

// Who chooses the rows: the solver (the row that burns least on average), or a person,
// who names a row that fits every answer so far, picked at random among them, and opens
// each round as the Hints advise.
enum class Guessing { Solver, Person };

struct Strategy {
  // Starting items bought in the master's cabinet, by their buttons' captions.
  std::vector<std::string> purchases = {"potion of healing", "fireproof salve", "soothing cream lotion",
                                        "clairvoyance potion"};
  // After a won round, the first of these the page offers is taken instead of a fire gem,
  // as long as the challenge has rounds to spare for it.
  std::array<std::vector<Prize>, 7> prizes;
  std::array<int, 7> roundsForItems{};
  // In the first challenge, items rather than fire gems until this many lotions are held
  // (0: by roundsForItems alone).
  int lotionsWanted = 0;
  int salveFrom = 4;          // a challenge from which salve goes on whenever none protects
  int clairvoyanceFrom = 5;   // a challenge from which each round opens with a potion
  bool healingFirst = true;   // in danger, the potion of healing before a lotion
  int targetScore = 0;        // spend spare guesses until the score can reach this
  int restartsAllowed = 0;    // deaths after which the challenge is begun again
  Guessing guessing = Guessing::Solver;
  uint32_t personSeed = 1;    // the person's choices among the rows that fit
};

enum class RoundEnd { Won, Lost, Dead };

// What happened on the way, for the tests to look at.
struct Journal {
  std::vector<int> salveProtection;  // guesses each salve protected, in order
  int clairvoyanceUsed = 0, lotionsUsed = 0, healingUsed = 0;
  int guesses = 0, roundsWon = 0, roundsLost = 0, deaths = 0, restarts = 0;
  std::array<int, 7> deathsIn{};  // by challenge
  // The variables as each challenge began: at its round start while no round of it is won.
  std::array<Variables, 7> challengeStart;
};

class Player {
public:
  Player(BookSession& session, Strategy strategy);

  // From a fresh state through the splash, the framing pages and the purchases to the
  // first challenge's room (184).
  void Open();
  // From the first challenge's room to its first round start (175).
  void EnterFirstChallenge();
  // From the challenge's round start until it is passed: on its rest page, or on the
  // ending page after the seventh. False when the reader died and may not begin again.
  bool PlayChallenge(const Challenge& challenge);
  // One round from its round start to the won, lost or "Defeated" page.
  RoundEnd PlayRound(const Challenge& challenge);
  // From the round start of challenge `first` through challenge `last` and its rest, to
  // the next challenge's round start (or the ending). False when the reader died and may
  // not begin again.
  bool PlayChallenges(int first, int last);
  // The whole book from a fresh state; returns the score the mirror judged.
  int PlayBook();
  // On a won page: takes the prize the strategy wants, or a fire gem, and goes on.
  void TakePrize(const Challenge& challenge);
  // On a guess page: touches each treasure until the row shows `row`.
  void NameRow(const Challenge& challenge, const Row& row);

  const Journal& journal() const { return journal_; }

private:
  struct Turn {
    Row guess;
    std::array<int, kMaxPositions> flames;
  };

  void UseItems(const Challenge& challenge, Deduction& deduction, int turns);
  void UseItem(const Challenge& challenge, const std::string& caption, Deduction& deduction);
  Row ChooseGuess(const Challenge& challenge, const Deduction& deduction, int turns);
  Row PersonGuess(const Challenge& challenge, const Deduction& deduction, int turns);
  Feedback Evaluate(const Challenge& challenge, const Row& guess, int turn, std::string& outcome);
  void CheckRecord(const Challenge& challenge, const std::vector<Turn>& turns);
  void PayForLostRound(const Challenge& challenge);
  bool BeginAgain(const Challenge& challenge);
  void Rest(const Challenge& finished);
  void ReadEnding(int score);
  int RoundsStillNeeded(const Challenge& challenge, const Variables& vars) const;

  BookSession& s_;
  Strategy strategy_;
  Journal journal_;
  Variables beforeRest_;  // on the prize page that passes a challenge
  int expectedSalveProtection_ = 7;
  std::array<int, 7> itemRoundsLeft_{};
  std::mt19937 personChoices_;
  int revealedPosition_ = -1, revealedKind_ = 0;  // what a potion showed this round
};

// The kind a large treasure picture shows, or -1.
int KindShown(int resource);

}  // namespace qf::playthrough
