// The paragraph texts made beside a book (at build time for the book the program
// carries) are the texts loading the book assembles, and a table that is damaged or
// made for another book is never taken.
#include "book/premade_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "book/glimmerdeep/embedded_book.h"
#include "book/paragraph_text.h"
#include "tests/support/fixture_book.h"
#include "tests/support/recording_reporter.h"

namespace qf::book {
namespace {

void ExpectSameTexts(const AssembledTexts& got, const AssembledTexts& assembled) {
  for (int p = 0; p <= layout::kParagraphCount + 1; ++p) {
    ASSERT_EQ(got.Has(p), assembled.Has(p)) << p;
    ASSERT_EQ(got.Text(p), assembled.Text(p)) << p;
    ASSERT_EQ(got.Cut(p), assembled.Cut(p)) << p;
  }
}

bool Within(std::string_view text, std::span<const uint8_t> bytes) {
  const auto* at = reinterpret_cast<const uint8_t*>(text.data());
  return at >= bytes.data() && at + text.size() <= bytes.data() + bytes.size();
}

TEST(PremadeTexts, TheCarriedBooksTextsAreWhatItsWordsAssembleForEveryParagraph) {
  std::string error;
  const auto premade = Book::FromLastingFile(EmbeddedBookFile(), EmbeddedBookTexts(), &error);
  ASSERT_TRUE(premade) << error;
  const auto assembled = Book::FromFile(EmbeddedBookFile(), &error);
  ASSERT_TRUE(assembled) << error;
  ExpectSameTexts(premade->assembledTexts(), assembled->assembledTexts());
  // Read where the program carries them, not assembled again.
  EXPECT_TRUE(Within(premade->assembledTexts().Text(2), EmbeddedBookTexts()));
  EXPECT_FALSE(Within(assembled->assembledTexts().Text(2), EmbeddedBookTexts()));
  // And a page build copies the same text from either.
  ParagraphTextBuffer fromPremade, fromAssembled;
  test::RecordingReporter premadeMessages, assembledMessages;
  for (int p = 1; p <= layout::kParagraphCount; ++p) {
    AssembleParagraphText(*premade, p, fromPremade, premadeMessages);
    AssembleParagraphText(*assembled, p, fromAssembled, assembledMessages);
    ASSERT_EQ(fromPremade.view(), fromAssembled.view()) << p;
  }
  EXPECT_EQ(premadeMessages.messages, assembledMessages.messages);
}

// A book with a text cut at a page's buffer (3, its entry damaged to run on into 4's
// words), an ordinary one (4), an empty one (6) and paragraphs that do not exist.
struct CutBook {
  std::vector<uint8_t> file;
  std::unique_ptr<Book> book;
};

CutBook MakeCutBook() {
  CutBook made;
  made.file = test::CompileFixtureFile({
      {"chunks.txt", "chunk 0: 3 4 6\n"},
      {"paragraphs/3.qf", test::NumberedWords(556) + "abcdef"},
      {"paragraphs/4.qf", test::NumberedWords(10, 1000)},
      {"paragraphs/6.qf", ""},
  });
  auto book = test::LoadFixture(made.file);
  if (!book) return made;
  const size_t entry3 = test::ImageStart(made.file) + book->paragraphTable() + 2 * layout::kParagraphEntrySize;
  MutableBytes(made.file).SetI32(entry3 + layout::kParagraphEnd, book->paragraphs().Entry(4).end);
  made.book = test::LoadFixture(made.file);
  return made;
}

TEST(PremadeTexts, ATableReadsBackAsTheTextsItWasMadeFrom) {
  const CutBook made = MakeCutBook();
  ASSERT_TRUE(made.book);
  ASSERT_TRUE(made.book->assembledTexts().Cut(3));
  ASSERT_EQ(made.book->assembledTexts().Text(3).size(), 5567u);
  const std::vector<uint8_t> table = WritePremadeTexts(*made.book);
  AssembledTexts texts;
  ASSERT_TRUE(ReadPremadeTexts(table, *made.book, texts));
  ExpectSameTexts(texts, made.book->assembledTexts());
  EXPECT_TRUE(Within(texts.Text(4), table));

  // The book read in place with it takes it too.
  std::string error;
  const auto lasting = Book::FromLastingFile(made.file, table, &error);
  ASSERT_TRUE(lasting) << error;
  ExpectSameTexts(lasting->assembledTexts(), made.book->assembledTexts());
  EXPECT_TRUE(Within(lasting->assembledTexts().Text(4), table));
}

uint32_t U32At(const std::vector<uint8_t>& t, size_t at) { return ConstBytes(t).U32(at); }
void SetU32(std::vector<uint8_t>& t, size_t at, uint32_t v) { MutableBytes(t).SetU32(at, v); }
// Where paragraph p's text starts in the characters; its end is p + 1's start.
constexpr size_t StartOf(int p) { return 20 + size_t(p - 1) * 4; }
constexpr size_t FlagsOf(int p) { return 1024 + size_t(p - 1); }

TEST(PremadeTexts, ADamagedTableOrOneMadeForAnotherBookIsRefused) {
  const CutBook made = MakeCutBook();
  ASSERT_TRUE(made.book);
  const std::vector<uint8_t> whole = WritePremadeTexts(*made.book);
  const auto other = test::CompileFixture({{"paragraphs/3.qf", "Another book"}});
  ASSERT_TRUE(other);
  const std::vector<uint8_t> othersTable = WritePremadeTexts(*other);

  using Damage = std::function<void(std::vector<uint8_t>&)>;
  const struct Case {
    const char* what;
    Damage damage;
  } cases[] = {
      {"empty", [](auto& t) { t.clear(); }},
      {"cut in the header", [](auto& t) { t.resize(19); }},
      {"cut before the characters", [](auto& t) { t.resize(1273); }},
      {"cut in the characters", [](auto& t) { t.pop_back(); }},
      {"a byte more", [](auto& t) { t.push_back('x'); }},
      {"another mark", [](auto& t) { t[0] ^= 1; }},
      {"another version", [](auto& t) { SetU32(t, 4, 2); }},
      {"another image size", [](auto& t) { SetU32(t, 8, U32At(t, 8) + 1); }},
      {"another paragraph table", [](auto& t) { t[12] ^= 0x40; }},
      {"fewer rows", [](auto& t) { SetU32(t, 16, 249); }},
      {"the first text not at the start", [](auto& t) { SetU32(t, StartOf(1), 1); }},
      {"a text ending before it starts",
       [](auto& t) { SetU32(t, StartOf(5), U32At(t, StartOf(4)) - 1); }},
      {"a text longer than a page's buffer", [](auto& t) { SetU32(t, StartOf(4), U32At(t, StartOf(4)) + 1); }},
      {"an end past the characters", [](auto& t) { SetU32(t, StartOf(251), U32At(t, StartOf(251)) + 1); }},
      {"a paragraph the book has, not stored", [](auto& t) { t[FlagsOf(4)] = 0; }},
      {"a paragraph the book lacks, stored", [](auto& t) { t[FlagsOf(5)] = 1; }},
      {"a paragraph the book lacks, cut", [](auto& t) { t[FlagsOf(5)] = 2; }},
      {"a text for a paragraph the book lacks",
       [](auto& t) { SetU32(t, StartOf(5), U32At(t, StartOf(5)) - 1); }},
      {"an unknown flag", [](auto& t) { t[FlagsOf(4)] |= 4; }},
      {"another book's table", [&](auto& t) { t = othersTable; }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> table = whole;
    c.damage(table);
    AssembledTexts texts;  // read from the whole table first: a refusal leaves them
    ASSERT_TRUE(ReadPremadeTexts(whole, *made.book, texts));
    EXPECT_FALSE(ReadPremadeTexts(table, *made.book, texts)) << c.what;
    EXPECT_TRUE(Within(texts.Text(4), whole)) << c.what;
    EXPECT_EQ(texts.Text(4), made.book->assembledTexts().Text(4)) << c.what;

    // The book still loads, and assembles its texts as any book does.
    std::string error;
    const auto lasting = Book::FromLastingFile(made.file, table, &error);
    ASSERT_TRUE(lasting) << c.what << ": " << error;
    ExpectSameTexts(lasting->assembledTexts(), made.book->assembledTexts());
    EXPECT_FALSE(Within(lasting->assembledTexts().Text(4), table)) << c.what;
  }
  // The carried book's table is not taken for another book either.
  AssembledTexts texts;
  EXPECT_FALSE(ReadPremadeTexts(EmbeddedBookTexts(), *made.book, texts));
}

}  // namespace
}  // namespace qf::book
