#include "display/fit_words.h"

#include <gtest/gtest.h>

#include "tests/support/fake_platform.h"

namespace qf::display {
namespace {

struct FitCase {
  const char* text;
  int available;
  int count;
  int width;
};

class FitWordsTest : public ::testing::TestWithParam<FitCase> {};

// Every character is 10 pixels wide.
TEST_P(FitWordsTest, BreaksOnlyAfterABlankThatFits) {
  const FitCase& c = GetParam();
  test::FakePlatform canvas;
  canvas.charWidth = 10;
  const Fit fit = FitWords(canvas, c.text, c.available, platform::PageFont::Light);
  EXPECT_EQ(fit.count, c.count);
  if (c.count > 0) {
    EXPECT_EQ(fit.extent.width, c.width);
    EXPECT_EQ(fit.extent.height, canvas.textHeight);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, FitWordsTest,
    ::testing::Values(FitCase{"ab cd", 100, 5, 50},   // all of it
                      FitCase{"ab cd", 51, 5, 50},    // one pixel to spare
                      FitCase{"ab cd", 50, 3, 30},    // exactly as wide: breaks after the blank
                      FitCase{"ab cd", 31, 3, 30},    // the blank counts in the piece
                      FitCase{"ab cd", 30, 0, 0},     // ... so "ab " exactly as wide does not fit
                      FitCase{"abcdef", 61, 6, 60},   // a word without blanks fits whole
                      FitCase{"abcdef", 60, 0, 0},    // ... or not at all
                      FitCase{"a b c d", 45, 4, 40},  // the search stops at the first blank too far
                      FitCase{"ab  cd", 41, 4, 40},   // both blanks stay with the piece
                      FitCase{"ab ", 31, 3, 30},      // a trailing blank is measured once
                      FitCase{"", 100, 0, 0},
                      FitCase{"ab cd", -5, 0, 0}));   // a line already past its end

TEST(FitWordsFontTest, MeasuresInTheFontItSelects) {
  test::FakePlatform canvas;
  canvas.charWidth = 10;
  canvas.boldCharWidth = 20;
  EXPECT_EQ(FitWords(canvas, "ab cd", 100, platform::PageFont::Light).count, 5);
  EXPECT_EQ(FitWords(canvas, "ab cd", 100, platform::PageFont::Bold).count, 3);
  // The font stays selected for whatever is measured next.
  EXPECT_EQ(canvas.TextExtent("ab").width, 40);
}

class FitCharactersTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitCharactersTest, CutsAWordTooWideForAnyLine) {
  const FitCase& c = GetParam();
  test::FakePlatform canvas;
  canvas.charWidth = 10;
  const Fit fit = FitCharacters(canvas, c.text, c.available);
  EXPECT_EQ(fit.count, c.count);
  EXPECT_EQ(fit.extent.width, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Words, FitCharactersTest,
    ::testing::Values(FitCase{"abcdefghij", 35, 3, 30},
                      FitCase{"abcdefghij", 30, 2, 20},   // exactly as wide does not fit
                      FitCase{"abcdefghij", 0, 1, 10},    // no room at all: still one letter
                      FitCase{"abc def", 40, 4, 40},      // the blank behind the cut goes along
                      FitCase{"", 40, 0, 0}));

}  // namespace
}  // namespace qf::display
