#pragma once
// How much of a text fits in the rest of a line.
#include <string_view>

#include "platform/platform.h"

namespace qf::display {

struct Fit {
  int count = 0;        // leading characters that fit; 0 when none
  platform::Size extent;   // their measured width and height, when count > 0
};

// Selects `font` (it stays selected) and returns how many leading characters fit in
// `available` pixels. Lines break only after a blank, which stays with the piece before
// the break and counts in its width; a piece exactly as wide as `available` does not fit.
Fit FitWords(platform::Canvas& canvas, std::string_view text, int available, platform::PageFont font);

// For a word too wide for any line: the longest leading run of characters narrower than
// `available`, at least one, taking a blank right behind it along. Measures in the
// selected font.
Fit FitCharacters(platform::Canvas& canvas, std::string_view text, int available);

}  // namespace qf::display
