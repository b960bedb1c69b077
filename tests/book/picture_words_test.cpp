// The words a book's pictures say travel beside its image: a table made for the book is
// read as written, and one that is damaged or made for another book is never taken.
#include "book/picture_words.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/bytes.h"
#include "book/glimmerdeep/embedded_book.h"
#include "tests/support/fixture_book.h"

namespace qf::book {
namespace {

// Four pictures for the fixture book; the other-book case below changes only the first line's 1704
// to 1705.
const std::map<std::string, std::string> kSource = {
    {"pictures.txt", "0 1704 15 16\n1 1719 16 16\n2 1717 16 16\n3 1713 80 20\n"},
    {"paragraphs/2.qf", "<G>"},
};
// One saying for each InLine kind, listed out of resource-id order, so the writer has to sort them
// for the offsets used below.
const std::vector<PictureSaying> kSayings = {
    {1719, InLine::Counted, "right", ""},
    {1704, InLine::Words, "blue gem", "A blue gem, cut."},
    {1717, InLine::Joins, ": ", ""},
    {1713, InLine::Nothing, "", "A band of flames."},
};

TEST(PictureWords, ATableMadeForTheBookReadsAsWritten) {
  const std::vector<uint8_t> file = test::CompileFixtureFile(kSource);
  const auto book = test::LoadFixture(file);
  ASSERT_TRUE(book);
  PictureWords words;
  // WritePictureWords builds the table from the compiled file and the sayings, and Read accepts it
  // against the book loaded from that same file.
  ASSERT_TRUE(words.Read(WritePictureWords(file, kSayings), *book));
  for (const PictureSaying& saying : kSayings) {
    SCOPED_TRACE(saying.resourceId);
    const PictureWords::Said said = words.Of(saying.resourceId);
    EXPECT_EQ(said.inLine, saying.inLine);
    EXPECT_EQ(said.inLineWords, saying.inLineWords);
    EXPECT_EQ(said.ownLineWords, saying.ownLineWords);
  }
  // A resource id the table leaves out reads as Nothing with empty words instead of failing.
  EXPECT_EQ(words.Of(1716).inLine, InLine::Nothing) << "a picture the table leaves out";
  EXPECT_EQ(words.Of(1716).ownLineWords, "");
}

TEST(PictureWords, TheCarriedBookSaysItsRecordOfGuesses) {
  std::string why;
  const auto book =
      Book::FromLastingFile(EmbeddedBookFile(), {EmbeddedBookTexts(), EmbeddedPictureWords()}, &why);
  ASSERT_TRUE(book) << why;
  const PictureWords& words = book->pictureWords();
  struct Case {
    int resourceId;
    InLine inLine;
    const char* inLineWords;
  };
  const Case cases[] = {{1719, InLine::Counted, "right"},  {1718, InLine::Counted, "in the wrong place"},
                        {1720, InLine::Counted, "wrong"},  {1717, InLine::Joins, ": "},
                        {1704, InLine::Words, "blue gem"}, {1729, InLine::Words, "purple crystal"}};
  for (const Case& c : cases) {
    EXPECT_EQ(words.Of(c.resourceId).inLine, c.inLine) << c.resourceId;
    EXPECT_EQ(words.Of(c.resourceId).inLineWords, c.inLineWords) << c.resourceId;
  }
}

TEST(PictureWords, ATableDamagedOrMadeForAnotherBookIsRefused) {
  const std::vector<uint8_t> file = test::CompileFixtureFile(kSource);
  const auto book = test::LoadFixture(file);
  ASSERT_TRUE(book);
  const std::vector<uint8_t> table = WritePictureWords(file, kSayings);
  // The entries lie at 20, 16 bytes each, in increasing resource id: 1704, 1713, 1717, 1719.
  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  // Writing 1700 at 36, the second entry's resource id, puts it below the first entry's 1704;
  // writing 40 at 16 claims more entries than the bytes hold.
  const Damage damages[] = {
      {"another magic", [](std::vector<uint8_t>& t) { t[0] ^= 1; }},
      {"another version", [](std::vector<uint8_t>& t) { MutableBytes(t).SetU32(4, 2); }},
      {"another image size", [](std::vector<uint8_t>& t) { MutableBytes(t).SetU32(8, ConstBytes(t).U32(8) + 1); }},
      {"more entries than it holds", [](std::vector<uint8_t>& t) { MutableBytes(t).SetU32(16, 40); }},
      {"entries out of order", [](std::vector<uint8_t>& t) { MutableBytes(t).SetI16(20 + 16, 1700); }},
      {"words beyond the characters", [](std::vector<uint8_t>& t) { MutableBytes(t).SetU32(20 + 4, 100000); }},
      {"an unknown way to say it", [](std::vector<uint8_t>& t) { t[20 + 2] = 9; }},
      {"cut short", [](std::vector<uint8_t>& t) { t.resize(t.size() - 3); }},
      {"cut in the header", [](std::vector<uint8_t>& t) { t.resize(12); }},
  };
  for (const Damage& d : damages) {
    // Each damage is applied to a fresh copy of the good table, so no damage carries into the next
    // case.
    std::vector<uint8_t> damaged = table;
    d.apply(damaged);
    PictureWords words;
    EXPECT_FALSE(words.Read(damaged, *book)) << d.what;
    // A refused table leaves the reader empty rather than half filled.
    EXPECT_TRUE(words.empty()) << d.what;
  }
  // The same pictures at other bitmaps: another book, though its image is as large.
  auto other = kSource;
  other["pictures.txt"] = "0 1705 15 16\n1 1719 16 16\n2 1717 16 16\n3 1713 80 20\n";
  const auto otherBook = test::CompileFixture(other);
  ASSERT_TRUE(otherBook);
  // The image sizes match, so the refusal has to come from the changed picture line, not from the
  // size field.
  ASSERT_EQ(otherBook->imageSize(), book->imageSize());
  PictureWords words;
  EXPECT_FALSE(words.Read(table, *otherBook));
  // And loading a book with a table that is not its own leaves it without words.
  std::string why;
  // Loading still succeeds with a foreign table; the book is only left without picture words.
  const auto loaded = Book::FromFile(test::CompileFixtureFile(other), {.pictureWords = table}, &why);
  ASSERT_TRUE(loaded) << why;
  EXPECT_TRUE(loaded->pictureWords().empty());
}

}  // namespace
}  // namespace qf::book
