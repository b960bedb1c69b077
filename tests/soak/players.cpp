/*
 * Plays the soak's games by sending text commands to a driver session and reading back what it
 * prints. Every command goes through Run, which counts it and marks the game spoiled on a driver
 * error. The solver builds each guess from bit buttons through EnterGuess and reads the answer
 * with Says. The random reader picks its commands from an rng seeded with the same seed it first
 * sends to the session, so a failing game can be replayed. Each player returns a Game that says
 * how far it got and why it stopped.
 */
#include "tests/soak/players.h"

#include <random>
#include <string_view>

namespace qf::soak {
namespace {

// Runs one command; a command the driver refuses spoils the game.
bool Run(drive::DriveSession& session, Game& game, const std::string& command, std::string* out = nullptr) {
  std::string printed;
  session.Run(command, printed);
  ++game.commands;
  if (printed.find("error: ") != std::string::npos) {
    game.problem = command + ": " + printed;
    return false;
  }
  if (out) *out = std::move(printed);
  return true;
}

// The match starts at a text item's opening quote, so it only finds page text that begins with
// `words`. For example, "Found" matches `text "Found: it was 17`, but "was" does not.
bool Says(const std::string& page, std::string_view words) {
  return page.find("text \"" + std::string(words)) != std::string::npos;
}

// The number is entered by clearing the guess and then clicking each set bit from 32 down. For
// example, 45 = 32+8+4+1 becomes Clear, +32, +8, +4, +1 and Name it, which is six commands. Only
// values from 0 to 63 can be entered.
bool EnterGuess(drive::DriveSession& session, Game& game, int guess) {
  if (!Run(session, game, "click Clear")) return false;
  for (int bit = 32; bit >= 1; bit /= 2)
    if ((guess & bit) && !Run(session, game, "click +" + std::to_string(bit))) return false;
  return Run(session, game, "click Name it");
}

}  // namespace

Game SolveGuessingRound(drive::DriveSession& session, uint32_t seed, bool loseFirst) {
  Game game;
  // The walk opens the book, visits the gem's page and comes back with Rtrn before the first
  // guess. Any refusal here returns the game unfinished, with the refusing command as its problem.
  if (!Run(session, game, "seed " + std::to_string(seed)) || !Run(session, game, "menu Start at the Beginning") ||
      !Run(session, game, "click Begin") || !Run(session, game, "menu Information") ||
      !Run(session, game, "click The gem") || !Run(session, game, "toolbar Rtrn") ||
      !Run(session, game, "click Guess"))
    return game;
  // low and high are the inclusive range the number can still lie in.
  int low = 0, high = 63;
  bool losing = loseFirst;
  for (int guesses = 0; guesses < 40; ++guesses) {
    // Halving takes the midpoint, and a losing round always guesses the top of the range. For
    // example, 0..63 gives 31; after Higher the range is 32..63 and the next guess is 47; after
    // Lower it is 32..46 and the next guess is 39.
    const int guess = losing ? high : (low + high) / 2;
    std::string page;
    if (!EnterGuess(session, game, guess) || !Run(session, game, "page", &page)) return game;
    if (Says(page, "Found")) {
      game.won = game.finished = Run(session, game, "quit");
      return game;
    }
    // A loss is only expected while losing on purpose. After it, the bounds are reset and play
    // goes through the Restart page and back into the round, with halving from then on.
    if (Says(page, "Out of guesses")) {
      if (!losing) {
        game.problem = "halving lost a round";
        return game;
      }
      losing = false;
      low = 0, high = 63;
      if (!Run(session, game, "click Back to the start of the round") ||
          !Run(session, game, "click Back to the round") || !Run(session, game, "click Guess"))
        return game;
      continue;
    }
    // Lower means the number is below the guess, so the guess itself is dropped from the range.
    if (Says(page, "Lower")) {
      high = guess - 1;
    } else if (Says(page, "Higher")) {
      low = guess + 1;
    } else {
      game.problem = "no answer on the page:\n" + page;
      return game;
    }
    if (!Run(session, game, "click Guess again")) return game;
  }
  // Forty guesses is a backstop that only a book that never answers Found would reach.
  game.problem = "no end after 40 guesses";
  return game;
}

// The button and edit-box counts are read anew before each action because the last command may
// have changed the page. Each action takes one roll from 0 to 99. Under 70 it presses a button,
// under 80 it types into a box, under 88 it uses the toolbar, under 94 the menu, under 98 a key,
// and otherwise it asks for the page. With no buttons, rolls under 70 fall through to typing, or
// to the toolbar if there are no boxes either.
Game ReadAtRandom(drive::DriveSession& session, uint32_t seed, int actions) {
  static constexpr const char* kToolbar[] = {"Rtrn", "Prev", "Next", "?", "Info", "Rstrt"};
  static constexpr const char* kMenu[] = {"Information", "Restart", "Objective", "Sounds", "Hints", "About", "Credits"};
  static constexpr const char* kKeys[] = {"PageUp", "PageDown", "Home", "End", "Up", "Down"};
  static constexpr const char* kTyped[] = {"yes", "no", "fire gem", "  ", "FROG", "xyzzy"};
  Game game;
  std::mt19937 rng(seed);
  auto any = [&rng](const auto& list) { return std::string(list[rng() % std::size(list)]); };
  if (!Run(session, game, "seed " + std::to_string(seed)) || !Run(session, game, "menu Start at the Beginning"))
    return game;
  std::string ignored;
  for (int i = 0; i < actions; ++i) {
    const int buttons = session.reader().page().tables().buttons.count();
    const int boxes = session.reader().page().tables().editBoxes.count();
    const unsigned roll = rng() % 100;
    std::string command;
    if (roll < 70 && buttons > 0) {
      command = "press " + std::to_string(rng() % unsigned(buttons));
    } else if (roll < 80 && boxes > 0) {
      command = "type " + std::to_string(rng() % unsigned(boxes)) + " " + any(kTyped);
    } else if (roll < 88) {
      command = "toolbar " + any(kToolbar);
    } else if (roll < 94) {
      command = "menu " + any(kMenu);
    } else if (roll < 98) {
      command = "key " + any(kKeys);
    } else {
      command = "page";
    }
    session.Run(command, ignored);  // a splash without a timer, say, is no fault of the walk
    ignored.clear();
    ++game.commands;
  }
  // Only the final quit decides finished, and won is never set by this walk.
  game.finished = Run(session, game, "quit");
  return game;
}

}  // namespace qf::soak
