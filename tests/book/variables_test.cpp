/*
 * Checks the variable accessors against a small compiled book. It covers clamping on assignment, a
 * number's low byte doubling as its possession flag, text and picture variables indexing their
 * value tables, resetting, and variable numbers outside the table. Each test builds its own book
 * with SmallBook and reads it through a fresh Reading, so no state carries between tests.
 */
#include "book/variables.h"
#include "book/reading.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_book.h"

namespace qf::book {
namespace {

// Variable numbers in the order they are declared in variables.txt below.
constexpr int kScore = 0, kHealth = 1, kGem = 2, kCount = 3;

// Four variables, an eight-entry picture table and a two-entry sound table. As the cases show, a
// number's stored range tops out one below the figure on its line: 300 for Total Score and 9 for
// Lower bound.
std::unique_ptr<Book> SmallBook() {
  return test::CompileFixture({
      {"variables.txt",
       "0 number \"Total Score\" 301\n"
       "1 text \"Health\" \"dead\" \"singed\" \"uninjured\"\n"
       "2 picture \"Gem\" 5 6 7\n"
       "3 number \"Lower bound\" 10 min=2\n"},
      {"pictures.txt", "0 1100 1 1\n1 1708 1 1\n2 1712 1 1\n3 1724 1 1\n4 1723 1 1\n"
                       "5 1703 1 1\n6 1714 1 1\n7 1730 1 1\n"},
      {"sounds.txt", "0 -\n1 \"chime\"\n"},
      {"paragraphs/2.qf", "<G>"},
  });
}

// Clamps before storing, then reads back, so a case sees both the clamp and any narrowing done by
// the store.
int Assign(Reading& reading, int v, int x) {
  StoreVariableValue(reading, v, ClampVariableValue(reading.book(), v, x));
  return VariableValue(reading, v);
}

// Lower bound's min=2 beats the natural floor of 0, so 0 becomes 2. Health has three texts, so 25
// clamps to 2 and -1 to 0.
TEST(Variables, AssignmentsAreClampedToTheRangeWithTheMinimumWinning) {
  auto book = SmallBook();
  Reading reading(*book);
  struct Case {
    int v, assigned, stored;
  } cases[] = {
      {kScore, 301, 300}, {kScore, -5, 0},  {kScore, 150, 150}, {kHealth, 25, 2},
      {kHealth, -1, 0},   {kCount, 0, 2},   {kCount, 99, 9},
  };
  // On failure the message names the variable and the value assigned.
  for (const Case& c : cases) EXPECT_EQ(Assign(reading, c.v, c.assigned), c.stored) << c.v << " <- " << c.assigned;
}

// 258 is 0x0102: its low byte 2 is what IsPossessed and PossessedByte see, and clearing possession
// zeroes that byte, leaving 256. The value -2 is kept as the 16-bit pattern 0xFFFE.
TEST(Variables, NumbersShareTheirLowByteWithThePossessionFlag) {
  auto book = SmallBook();
  Reading reading(*book);
  StoreVariableValue(reading, kScore, 258);
  EXPECT_TRUE(IsPossessed(reading, kScore));
  EXPECT_EQ(PossessedByte(reading, kScore), 2);
  SetPossessed(reading, kScore, false);
  EXPECT_EQ(VariableValue(reading, kScore), 256);
  StoreVariableValue(reading, kScore, -2);
  EXPECT_EQ(VariableValue(reading, kScore), -2);
  EXPECT_EQ(RawValueBytes(reading, kScore), 0xFFFE);
}

// Unlike a number, a text variable keeps its possession flag when a new value is stored.
TEST(Variables, TextPossessionAndValueStayApart) {
  auto book = SmallBook();
  Reading reading(*book);
  StoreVariableValue(reading, kHealth, 2);
  SetPossessed(reading, kHealth, true);
  EXPECT_EQ(ValueText(reading, kHealth), "uninjured");
  StoreVariableValue(reading, kHealth, 1);
  EXPECT_TRUE(IsPossessed(reading, kHealth));
  EXPECT_EQ(ValueText(reading, kHealth), "singed");
  // Only the low 8 bits are stored for a text or picture variable.
  StoreVariableValue(reading, kHealth, 0x101);
  EXPECT_EQ(VariableValue(reading, kHealth), 1);
}

// Zeroed bytes read as the first entry of each table: the text "dead" and the picture at index 5.
TEST(Variables, ResetZeroesEveryValueByte) {
  auto book = SmallBook();
  Reading reading(*book);
  StoreVariableValue(reading, kScore, -300);
  StoreVariableValue(reading, kHealth, 2);
  SetPossessed(reading, kHealth, true);
  StoreVariableValue(reading, kGem, 2);
  ResetVariables(reading);
  for (int v = 0; v < book->variableCount(); ++v) EXPECT_EQ(RawValueBytes(reading, v), 0) << v;
  EXPECT_EQ(ValueText(reading, kHealth), "dead");
  EXPECT_EQ(ValuePicture(reading, kGem), 5);
}

// Raw bytes bypass clamping, so an index past the table can be stored; the lookups then find
// nothing.
TEST(Variables, ValueIndexBeyondTheTableNamesNothing) {
  auto book = SmallBook();
  Reading reading(*book);
  SetRawValueBytes(reading, kHealth, 0, 3);  // valueCount is 3
  EXPECT_EQ(VariableValue(reading, kHealth), 3);
  EXPECT_EQ(ValueText(reading, kHealth), "");
  SetRawValueBytes(reading, kGem, 0, 255);
  EXPECT_EQ(ValuePicture(reading, kGem), kNoPicture);
  SetRawValueBytes(reading, kGem, 0, 2);
  EXPECT_EQ(ValuePicture(reading, kGem), 7);
}

// Covers numbers below zero and past the fourth variable. Every read gives the empty answer, and a
// copy of the image checks that no write landed anywhere.
TEST(Variables, NumbersOutsideTheTablesReadAsNothingAndAreNeverWritten) {
  auto book = SmallBook();
  Reading reading(*book);
  std::vector<uint8_t> before(book->image().data(), book->image().data() + book->imageSize());
  for (int v : {-1, 4, 148, 149, 30000}) {
    StoreVariableValue(reading, v, 5);
    SetPossessed(reading, v, true);
    SetRawValueBytes(reading, v, 1, 1);
    EXPECT_EQ(VariableValue(reading, v), 0);
    EXPECT_FALSE(IsPossessed(reading, v));
    EXPECT_EQ(Kind(*book, v), kNoKind);
    EXPECT_EQ(ValueText(reading, v), "");
    EXPECT_EQ(ValuePicture(reading, v), kNoPicture);
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), book->image().data()));
}

// Picture indices 0 to 7 map to resource ids, and anything outside reads -1. Sound 0 is declared
// as "-" and reads as the empty name, as does 2, past the table.
TEST(Variables, PictureAndSoundLookups) {
  auto book = SmallBook();
  Reading reading(*book);
  EXPECT_EQ(PictureResource(*book, 0), 1100);
  EXPECT_EQ(PictureResource(*book, 7), 1730);
  EXPECT_EQ(PictureResource(*book, 8), -1);
  EXPECT_EQ(PictureResource(*book, -1), -1);
  EXPECT_EQ(SoundName(*book, 0), "");
  EXPECT_EQ(SoundName(*book, 1), "chime");
  EXPECT_EQ(SoundName(*book, 2), "");
}

}  // namespace
}  // namespace qf::book
