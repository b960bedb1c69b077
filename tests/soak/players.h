#pragma once
// Who plays the soak's games, each through a driver session: a solver that wins the
// guessing book's rounds by halving (losing one on purpose now and then, to go back
// through its restart point), and a reader who goes through the embedded book at random.
#include <cstdint>
#include <string>

#include "tools/drive/drive_session.h"

namespace qf::soak {

struct Game {
  bool finished = false;  // reached the end it set out for
  bool won = false;
  int commands = 0;
  std::string problem;  // why it did not finish
};

// From the book's beginning to a round won. With `loseFirst` it first guesses badly until
// the round is lost, then starts the round again from the Restart page.
Game SolveGuessingRound(drive::DriveSession& session, uint32_t seed, bool loseFirst);

// From the book's beginning, `actions` random uses of buttons, edit boxes, toolbar, menu
// and keys.
Game ReadAtRandom(drive::DriveSession& session, uint32_t seed, int actions);

}  // namespace qf::soak
