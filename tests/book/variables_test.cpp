#include "book/variables.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_book.h"

namespace qf::book {
namespace {

constexpr int kScore = 0, kHealth = 1, kGem = 2, kCount = 3;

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

int Assign(Book& book, int v, int x) {
  StoreVariableValue(book, v, ClampVariableValue(book, v, x));
  return VariableValue(book, v);
}

TEST(Variables, AssignmentsAreClampedToTheRangeWithTheMinimumWinning) {
  auto book = SmallBook();
  struct Case {
    int v, assigned, stored;
  } cases[] = {
      {kScore, 301, 300}, {kScore, -5, 0},  {kScore, 150, 150}, {kHealth, 25, 2},
      {kHealth, -1, 0},   {kCount, 0, 2},   {kCount, 99, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(Assign(*book, c.v, c.assigned), c.stored) << c.v << " <- " << c.assigned;
}

TEST(Variables, NumbersShareTheirLowByteWithThePossessionFlag) {
  auto book = SmallBook();
  StoreVariableValue(*book, kScore, 258);
  EXPECT_TRUE(IsPossessed(*book, kScore));
  EXPECT_EQ(PossessedByte(*book, kScore), 2);
  SetPossessed(*book, kScore, false);
  EXPECT_EQ(VariableValue(*book, kScore), 256);
  StoreVariableValue(*book, kScore, -2);
  EXPECT_EQ(VariableValue(*book, kScore), -2);
  EXPECT_EQ(RawValueBytes(*book, kScore), 0xFFFE);
}

TEST(Variables, TextPossessionAndValueStayApart) {
  auto book = SmallBook();
  StoreVariableValue(*book, kHealth, 2);
  SetPossessed(*book, kHealth, true);
  EXPECT_EQ(ValueText(*book, kHealth), "uninjured");
  StoreVariableValue(*book, kHealth, 1);
  EXPECT_TRUE(IsPossessed(*book, kHealth));
  EXPECT_EQ(ValueText(*book, kHealth), "singed");
  // Only the low 8 bits are stored for a text or picture variable.
  StoreVariableValue(*book, kHealth, 0x101);
  EXPECT_EQ(VariableValue(*book, kHealth), 1);
}

TEST(Variables, ResetZeroesEveryValueByte) {
  auto book = SmallBook();
  StoreVariableValue(*book, kScore, -300);
  StoreVariableValue(*book, kHealth, 2);
  SetPossessed(*book, kHealth, true);
  StoreVariableValue(*book, kGem, 2);
  ResetVariables(*book);
  for (int v = 0; v < book->variableCount(); ++v) EXPECT_EQ(RawValueBytes(*book, v), 0) << v;
  EXPECT_EQ(ValueText(*book, kHealth), "dead");
  EXPECT_EQ(ValuePicture(*book, kGem), 5);
}

TEST(Variables, ValueIndexBeyondTheTableNamesNothing) {
  auto book = SmallBook();
  SetRawValueBytes(*book, kHealth, 0, 3);  // valueCount is 3
  EXPECT_EQ(VariableValue(*book, kHealth), 3);
  EXPECT_EQ(ValueText(*book, kHealth), "");
  SetRawValueBytes(*book, kGem, 0, 255);
  EXPECT_EQ(ValuePicture(*book, kGem), kNoPicture);
  SetRawValueBytes(*book, kGem, 0, 2);
  EXPECT_EQ(ValuePicture(*book, kGem), 7);
}

TEST(Variables, NumbersOutsideTheTablesReadAsNothingAndAreNeverWritten) {
  auto book = SmallBook();
  std::vector<uint8_t> before(book->image().data(), book->image().data() + book->imageSize());
  for (int v : {-1, 4, 148, 149, 30000}) {
    StoreVariableValue(*book, v, 5);
    SetPossessed(*book, v, true);
    SetRawValueBytes(*book, v, 1, 1);
    EXPECT_EQ(VariableValue(*book, v), 0);
    EXPECT_FALSE(IsPossessed(*book, v));
    EXPECT_EQ(Kind(*book, v), kNoKind);
    EXPECT_EQ(ValueText(*book, v), "");
    EXPECT_EQ(ValuePicture(*book, v), kNoPicture);
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), book->image().data()));
}

TEST(Variables, PictureAndSoundLookups) {
  auto book = SmallBook();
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
