/*
 * Builds the source of a small book in memory, keyed by the paths the compiler reads, for the
 * soak's solver to play. soak_main compiles it once and plays every guessing game against that one
 * compiled book. The map holds four table files and the paragraphs numbered 2, 3, 6, 7, 10, 11 and
 * 12.
 */
#include "tests/soak/guessing_book.h"

namespace qf::soak {

std::map<std::string, std::string> GuessingBookSource() {
  // The captions here are the ones players.cpp clicks: Begin, The gem, Guess, Clear, +32 down to
  // +1, Name it, Guess again, Back to the start of the round and Back to the round. It also looks
  // for the words each branch of paragraph 12 opens with: Found, Out of guesses, Lower and Higher.
  // Renaming any of them, or making the guess buttons anything other than the six powers of two,
  // breaks the solver.
  return {
      {"header.txt", "title: \"Guessing\"\nshell_page: 0\n"},
      {"variables.txt",
       "0 number \"Secret\" 64\n1 number \"Guess\" 64\n2 number \"Turns\" 9\n3 number \"Wins\" 32767\n"
       "4 number \"Losses\" 32767\n5 picture \"Gem\" 0 1 2\n6 text \"Mood\" \"calm\" \"warm\" \"hot\"\n"},
      {"pictures.txt", "0 1703 36 48\n1 1714 36 48\n2 1730 36 48\n"},
      {"restarts.txt", "0 9 \"\"\n"},
      {"paragraphs/2.qf",
       "<H>Guessing<J><F> A number from 0 to 63 waits behind the door. <B>Seven<D> <a> guesses find any "
       "of them. <P><W 1><M \"Begin\" @10><U><W 0><G>"},
      {"paragraphs/3.qf", "<H>Restart<J><F> <u *0 \"Back to the round\">{<U>} <m \"Leave\" @2><G>"},
      {"paragraphs/6.qf", "<H>Pockets<J><F> Rounds won:<l %3>, lost:<l %4>. <g \"The gem\" @7><G>"},
      {"paragraphs/7.qf", "<H>The gem<J><F> <V 0> It changes colour when you touch it. <G>"},
      {"paragraphs/10.qf",
       "<H>A new round<J><F> <R %0 z> <R %1 0> <R %2 0> <R %6 0> <s *0> The number is chosen. <v 0> <T> "
       "<l %5> <P><M \"Guess\" @11><G>"},
      {"paragraphs/11.qf",
       "<H>Guess<l %2><J><F> Your guess is<l %1>. <R %1 0 \"Clear\" @11> <r %1 32 \"+32\" @11> "
       "<r %1 16 \"+16\" @11> <r %1 8 \"+8\" @11> <r %1 4 \"+4\" @11> <r %1 2 \"+2\" @11> "
       "<r %1 1 \"+1\" @11> <r %5 1 %5 @11> <P><M \"Name it\" @12><G>"},
      {"paragraphs/12.qf",
       "<H>The door answers<J><F> <r %2 1> "
       "<O (%1 = %0) >{Found: it was<l %0>, in<l %2> guesses. <r %3 1> <P><m \"Another round\" @10>}"
       "<o (%2 x 6) >{Out of guesses: it was<l %0>. <r %4 1> <P><m \"Another round\" @10> "
       "<M \"Back to the start of the round\" @3>}"
       "<o (%1 x %0) >{Lower. <R %6 1> <P><M \"Guess again\" @11>}"
       "<E>{Higher. <R %6 2> <P><M \"Guess again\" @11>} <l %6> <G>"},
  };
}

}  // namespace qf::soak
