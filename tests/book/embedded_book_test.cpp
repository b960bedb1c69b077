// The Glimmerdeep tables as the program carries them.
#include <gtest/gtest.h>

#include "book/glimmerdeep/embedded_book.h"
#include "book/restart_points.h"
#include "book/variables.h"

namespace qf::book {
namespace {

std::unique_ptr<Book> Glimmerdeep() {
  std::string error;
  auto book = Book::FromFile(EmbeddedBookFile(), &error);
  EXPECT_TRUE(book) << error;
  return book;
}

TEST(Glimmerdeep, HeaderSettings) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  EXPECT_EQ(book->header().tabStep(), 10);
  EXPECT_EQ(book->header().scrollMax(), 400);
  EXPECT_EQ(book->header().fontPoints(), 16.0f);
  EXPECT_EQ(book->header().menuName(), "MenuQuillfold");
  EXPECT_EQ(book->header().currentParagraph(), 2);
  EXPECT_EQ(book->header().returnParagraph(), 2);
  EXPECT_EQ(book->header().storyMode(), 1);
  EXPECT_EQ(book->header().shellPage(), 3);
  EXPECT_EQ(book->header().bookTitle(), "Glimmerdeep");
  EXPECT_EQ(book->header().language(), "English");
  EXPECT_EQ(book->header().presentsPicture(), 1);
  EXPECT_EQ(book->header().titlePicture(), 2);
  for (auto text : {book->header().rightsLine(), book->header().author(), book->header().blurb(), book->header().webSite(),
                    book->header().contactAddress(), book->header().supportAddress()})
    EXPECT_GT(text.size(), 5u);
}

TEST(Glimmerdeep, VariablesByGroup) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  ASSERT_EQ(book->variableCount(), 149);
  struct Case {
    int v;
    const char* name;
    uint8_t kind;
    int16_t count;
  } cases[] = {
      {0, "AddEx", VarText, 2},          {2, "Clairvoyance Potions", VarText, 11},
      {3, "Counted Blue", VarNumber, 6}, {15, "Defeat Choice", VarText, 6},
      {16, "Fire Gems Needed", VarText, 11}, {20, "FireproofTurnsMax", VarNumber, 13},
      {21, "Flag", VarText, 4},          {23, "games", VarNumber, 100},
      {28, "gem2 - 3 choice", VarPicture, 3}, {34, "gem 3 5 choice", VarPicture, 5},
      {53, "guess 4 4 choice", VarPicture, 4}, {60, "Guess Gem Turn 02 01", VarPicture, 6},
      {98, "Guess Total", VarText, 6},   {102, "GuessTurn01 - 4", VarPicture, 4},
      {140, "Health", VarText, 26},      {142, "Total rounds", VarNumber, 61},
      {143, "Total Score", VarNumber, 301}, {145, "Text Phrase", VarText, 3},
      {147, "Turns", VarNumber, 11},     {148, "Victory Choice", VarText, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VariableName(*book, c.v), c.name) << c.v;
    EXPECT_EQ(Kind(*book, c.v), c.kind) << c.v;
    EXPECT_EQ(ValueCount(*book, c.v), c.count) << c.v;
  }
  for (int v = 0; v < 149; ++v) {
    EXPECT_EQ(DescriptionRef(*book, v), 10 + v);
    EXPECT_EQ(Minimum(*book, v), 0);
    EXPECT_EQ(RawValueBytes(*book, v), 0);
  }
}

TEST(Glimmerdeep, ValueTextsAndPictures) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  struct Case {
    int v, index;
    const char* text;
  } texts[] = {{140, 0, "dead"},       {140, 1, "at death's door"}, {140, 6, "seriously scalded"},
               {140, 13, "burnt"},     {140, 24, "scorched"},       {140, 25, "uninjured"},
               {145, 0, " "},          {145, 1, " can "},           {145, 2, " or "},
               {16, 0, "none"},        {96, 5, "five"},             {148, 5, "frog"}};
  for (const Case& c : texts) {
    StoreVariableValue(*book, c.v, c.index);
    EXPECT_EQ(ValueText(*book, c.v), c.text) << c.v << "[" << c.index << "]";
  }
  struct Pic {
    int v, index, picture;
  } pictures[] = {{24, 2, 7}, {27, 5, 10}, {56, 0, 11}, {91, 5, 16}, {99, 0, 17}, {134, 3, 20}};
  for (const Pic& p : pictures) {
    StoreVariableValue(*book, p.v, p.index);
    EXPECT_EQ(ValuePicture(*book, p.v), p.picture) << p.v;
  }
}

TEST(Glimmerdeep, PicturesRestartPointsAndSounds) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  ASSERT_EQ(book->pictureCount(), 33);
  const int resources[33] = {1100, 1708, 1712, 1724, 1723, 1703, 1714, 1730, 1733, 1726, 1728,
                             1704, 1715, 1731, 1734, 1727, 1729, 1717, 1720, 1718, 1719, 1716,
                             1713, 1722, 1707, 1709, 1732, 1711, 1706, 1710, 1725, 1721, 1705};
  for (int p = 0; p < 33; ++p) EXPECT_EQ(PictureResource(*book, p), resources[p]) << p;

  ASSERT_EQ(book->restartCount(), 7);
  const int16_t refs[7] = {183, 191, 200, 209, 218, 227, 236};
  for (int k = 0; k < 7; ++k) {
    EXPECT_FALSE(RestartValid(*book, k));
    EXPECT_EQ(RestartParagraphRef(*book, k), refs[k]);
    EXPECT_EQ(RestartLabel(*book, k), "");
  }
  ASSERT_EQ(book->soundTable().size(), 1u);
  EXPECT_EQ(book->soundTable()[0], 0u);
}

TEST(Glimmerdeep, OpeningAndEmptyParagraphs) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  EXPECT_FALSE(book->paragraphs().Exists(1));
  EXPECT_TRUE(book->paragraphs().Exists(2));
  for (int p : {8, 9, 10}) {
    EXPECT_TRUE(book->paragraphs().Exists(p));
    EXPECT_EQ(book->paragraphs().Entry(p).first, book->paragraphs().Entry(p).end);
  }
}

}  // namespace
}  // namespace qf::book
