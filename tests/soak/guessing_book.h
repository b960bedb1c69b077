#pragma once
// A small book with a guessing loop, for the soak: each round hides a number from 0 to
// 63 (a random assignment), saves a restart point, and answers every guess with higher
// or lower; seven guesses find any number, and a round lost can be started again from
// the Restart page.
#include <map>
#include <string>

namespace qf::soak {

std::map<std::string, std::string> GuessingBookSource();

}  // namespace qf::soak
