// What the program and the pages rely on in the Glimmerdeep tables it carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "book/glimmerdeep/embedded_book.h"
#include "book/reading.h"
#include "book/restart_points.h"
#include "book/variables.h"
#include "resources/bitmap_catalog.h"

namespace qf::book {
namespace {

std::unique_ptr<Book> Glimmerdeep() {
  std::string error;
  auto book = Book::FromFile(EmbeddedBookFile(), &error);
  EXPECT_TRUE(book) << error;
  return book;
}

// A first start opens on the splash, then the opening paragraph, in story mode.
TEST(Glimmerdeep, StartsOnTheSplashBeforeTheOpeningParagraph) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  const Reading reading(*book);
  EXPECT_EQ(reading.engine().currentParagraph, 2);
  EXPECT_EQ(reading.engine().returnParagraph, 2);
  EXPECT_EQ(reading.engine().storyMode, 1);
  EXPECT_EQ(reading.engine().shellPage, 3);
  EXPECT_EQ(book->header().bookTitle(), "Glimmerdeep");
  EXPECT_FALSE(book->paragraphs().Exists(1));
  EXPECT_TRUE(book->paragraphs().Exists(2));
  for (auto text : {book->header().rightsLine(), book->header().author(), book->header().blurb(),
                    book->header().webSite(), book->header().contactAddress(), book->header().supportAddress()})
    EXPECT_GT(text.size(), 5u) << "the About and information pages print it";
}

// The size a picture entry records is the book's own note; the page takes the bitmap's.
TEST(Glimmerdeep, EveryPictureHasArtwork) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  ASSERT_EQ(book->pictureCount(), 33);
  for (int p = 0; p < book->pictureCount(); ++p) {
    const auto artwork = resources::BitmapSize(PictureResource(*book, p));
    ASSERT_TRUE(artwork) << "picture " << p << " has no artwork";
    EXPECT_GT(artwork->first * artwork->second, 0) << "picture " << p;
  }
  for (int p : {book->header().presentsPicture(), book->header().titlePicture()})
    EXPECT_TRUE(resources::BitmapSize(PictureResource(*book, p))) << "splash picture " << p;
}

// Pages name variables by their stored names, show their values and picture them.
TEST(Glimmerdeep, VariablesHaveDistinctNamesAndReadableValues) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  ASSERT_EQ(book->variableCount(), 149);
  Reading reading(*book);
  std::set<std::string> names;
  for (int v = 0; v < book->variableCount(); ++v) {
    const std::string name(VariableName(*book, v));
    EXPECT_FALSE(name.empty()) << v;
    EXPECT_TRUE(names.insert(name).second) << "two variables are called " << name;
    EXPECT_EQ(RawValueBytes(reading, v), 0) << v << " starts at 0";
    EXPECT_GE(ValueCount(*book, v), 1) << v;
    for (int index = 0; index < ValueCount(*book, v) && Kind(*book, v) != VarNumber; ++index) {
      StoreVariableValue(reading, v, index);
      if (Kind(*book, v) == VarText) {
        EXPECT_FALSE(ValueText(reading, v).empty()) << v << "[" << index << "]";
      }
      if (Kind(*book, v) == VarPicture) {
        EXPECT_GE(PictureResource(*book, ValuePicture(reading, v)), 0) << v << "[" << index << "]";
      }
    }
  }
}

// The Restart page's buttons and the inventory's item links lead to these pages.
TEST(Glimmerdeep, RestartPointsAndDescriptionsNamePagesTheBookHas) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  const Reading reading(*book);
  for (int k = 0; k < book->restartCount(); ++k)
    EXPECT_TRUE(book->paragraphs().Exists(RestartParagraphRef(reading, k) + 1)) << "restart point " << k;
  for (int v = 0; v < book->variableCount(); ++v)
    EXPECT_TRUE(book->paragraphs().Exists(DescriptionRef(*book, v) + 1)) << "description of " << v;
}

TEST(Glimmerdeep, SevenRestartPointsStartUnsaved) {
  auto book = Glimmerdeep();
  ASSERT_TRUE(book);
  ASSERT_EQ(book->restartCount(), 7);
  const Reading reading(*book);
  for (int k = 0; k < 7; ++k) EXPECT_FALSE(RestartValid(reading, k)) << k;
}

// The program reads the book it carries in place; a book read from a file the caller
// lets go of keeps its own copy. Both read every paragraph the same.
TEST(Glimmerdeep, ReadInPlaceOrFromACopyTheBookReadsTheSame) {
  std::string error;
  const std::unique_ptr<Book> lasting = Book::FromLastingFile(EmbeddedBookFile(), &error);
  ASSERT_TRUE(lasting) << error;
  std::unique_ptr<Book> copied;
  {
    std::vector<uint8_t> file(EmbeddedBookFile().begin(), EmbeddedBookFile().end());
    copied = Book::FromFile(file, &error);
    ASSERT_TRUE(copied) << error;
    std::fill(file.begin(), file.end(), uint8_t(0xA5));  // and then it goes
  }
  EXPECT_EQ(lasting->imageSize(), copied->imageSize());
  EXPECT_EQ(lasting->header().bookTitle(), copied->header().bookTitle());
  int paragraphs = 0;
  for (int p = 1; p <= layout::kParagraphCount; ++p) {
    if (!lasting->paragraphs().Exists(p)) continue;
    ++paragraphs;
    ASSERT_EQ(lasting->assembledTexts().Text(p), copied->assembledTexts().Text(p)) << p;
    const ParagraphEntry entry = lasting->paragraphs().Entry(p);
    for (int32_t w = entry.first; w < entry.end; ++w)
      ASSERT_EQ(lasting->Word(entry.chunk, w), copied->Word(entry.chunk, w)) << p << " " << w;
  }
  EXPECT_GT(paragraphs, 200);
  // A damaged lasting file is refused as a damaged copy is.
  const std::span<const uint8_t> file = EmbeddedBookFile();
  EXPECT_FALSE(Book::FromLastingFile(file.first(64), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qf::book
