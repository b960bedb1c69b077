#pragma once
// The small book the real reader is tried on, and photographed on: 2 opens the book,
// 10 is a page of two buttons; 243 is a tall page with pictures, picture buttons, an edit
// box and a button at its foot.
#include <map>
#include <string>

namespace qf::test {

inline const std::map<std::string, std::string>& ReaderFixtureBook() {
  static const std::string kLongText =
      "The stair winds down past the last of the lamps, and the air grows warm and dry. "
      "Somewhere below, water drips on stone in a slow, patient rhythm, and a faint glow "
      "gathers in the cracks of the walls as if the rock itself remembered the fire. ";
  static const auto repeated = [](const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text + "<P>";
    return all;
  };
  static const std::map<std::string, std::string> kBook = {
      {"pictures.txt", "0 1716 83 90\n1 1708 280 160\n2 799 10 10\n3 1723 22 22\n"},
      {"paragraphs/2.qf", "<H>The Gate<J><F>You stand before the gate. <M \"Continue\" 242> <M \"Wait\" 249><G>"},
      {"paragraphs/243.qf",
       "<H>The Ember Hall<J><F><W 1><V 1><P><W 0>" + kLongText +
           "<P>Which gem glows? <M $0 245> <M $3 246> <v 3> and a picture the program lacks:<V 2><P>"
           "Say the gem's name: <S (ruby) 246 (red) 246 247><P>" +
           repeated(kLongText, 6) + "<M \"Back to the gate\" 1><G>"},
      {"paragraphs/10.qf", "You stand before the gate. <M \"Continue\" 242> <M \"Wait\" 249><G>"},
      {"paragraphs/244.qf", "Nothing happens.<G>"},
      {"paragraphs/246.qf", "The gem warms in your hand.<G>"},
      {"paragraphs/247.qf", "The ruby flares.<G>"},
      {"paragraphs/248.qf", "The hall stays dark.<G>"},
      {"paragraphs/250.qf", "You wait.<G>"},
  };
  return kBook;
}

}  // namespace qf::test
