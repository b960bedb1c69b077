/*
 * Checks AssembleParagraphText against books compiled from small fixture sources. Each call fills
 * a ParagraphTextBuffer with one paragraph's words, each followed by one blank, and sends any
 * problem to a recording reporter. Some tests overwrite the chunk, first and end fields of a
 * paragraph-table entry in the compiled bytes and reload, to show that damaged word ranges are
 * counted, reported and cut without leaving the buffer. One buffer is reused across calls, so the
 * tests also show what a call leaves behind.
 */
#include "book/paragraph_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/fixture_book.h"
#include "tests/support/recording_reporter.h"

namespace qf::book {
namespace {

using Messages = test::RecordingReporter;

// Runs of blanks, tabs and line breaks between words become one blank and leading space is
// dropped, while the doubled blank inside a quoted tag argument stays; an empty paragraph yields
// an empty buffer with no trailing blank.
TEST(AssembleParagraphText, JoinsWordsWithSingleBlanksAndOneTrailingBlank) {
  auto book = test::CompileFixture({
      {"paragraphs/2.qf", "  <H>Glimmer\tdeep<J>\n\n   You   climb.\r\n<G>\n"},
      {"paragraphs/5.qf", "<M \"first  challenge\" 160> \"Quoted speech\" <G>"},
      {"paragraphs/8.qf", ""},
  });
  ASSERT_TRUE(book);
  ParagraphTextBuffer buffer;
  Messages messages;
  struct Case {
    int paragraph;
    const char* text;
  } cases[] = {
      {2, "<H>Glimmer deep<J> You climb. <G> "},
      {5, "<M \"first  challenge\" 160> \"Quoted speech\" <G> "},
      {8, ""},
  };
  for (const Case& c : cases) {
    AssembleParagraphText(*book, c.paragraph, buffer, messages);
    EXPECT_EQ(buffer.view(), c.text) << c.paragraph;
    // The string built from c_str must equal the view, so the text has no NUL inside it and is
    // terminated right at its length.
    EXPECT_EQ(std::string(buffer.c_str()), c.text);
  }
  EXPECT_TRUE(messages.messages.empty());
}

TEST(AssembleParagraphText, MissingParagraphIsReportedAndLeavesTheBuffer) {
  auto book = test::CompileFixture({{"paragraphs/2.qf", "Still here"}});
  ASSERT_TRUE(book);
  ParagraphTextBuffer buffer;
  Messages messages;
  AssembleParagraphText(*book, 2, buffer, messages);
  // Zero, negative and too-large numbers are reported like gaps, and none of these calls touches
  // the buffer, which still holds paragraph 2's text.
  for (int missing : {1, 3, 0, 251, -7}) AssembleParagraphText(*book, missing, buffer, messages);
  EXPECT_EQ(buffer.view(), "Still here ");
  ASSERT_EQ(messages.messages.size(), 5u);
  EXPECT_EQ(messages.messages[0], "Paragraph 1 does not exist");
  EXPECT_EQ(messages.messages[1], "Paragraph 3 does not exist");
}

TEST(AssembleParagraphText, WordIndexesArePerChunk) {
  auto book = test::CompileFixture({
      {"chunks.txt", "chunk 0: 3\nchunk 1: 4\n"},
      {"paragraphs/3.qf", "alpha beta"},
      {"paragraphs/4.qf", "gamma delta"},
  });
  ASSERT_TRUE(book);
  EXPECT_EQ(book->paragraphs().Entry(3).chunk, 0);
  EXPECT_EQ(book->paragraphs().Entry(4).chunk, 1);
  // Paragraphs 3 and 4 are in different chunks yet share the same first and end word indexes, so
  // their texts below differ only because the indexes are read within each entry's chunk.
  EXPECT_EQ(book->paragraphs().Entry(3).first, book->paragraphs().Entry(4).first);
  EXPECT_EQ(book->paragraphs().Entry(3).end, book->paragraphs().Entry(4).end);
  ParagraphTextBuffer buffer;
  Messages messages;
  AssembleParagraphText(*book, 3, buffer, messages);
  EXPECT_EQ(buffer.view(), "alpha beta ");
  AssembleParagraphText(*book, 4, buffer, messages);
  EXPECT_EQ(buffer.view(), "gamma delta ");
}

TEST(AssembleParagraphText, TextUpToTheBufferFitsAndLongerIsReportedAndCut) {
  // 556 words of 10 characters with their blanks make 5,560; 557 would pass 5,567.
  std::vector<uint8_t> file = test::CompileFixtureFile({
      {"chunks.txt", "chunk 0: 3 4\n"},
      {"paragraphs/3.qf", test::NumberedWords(556) + "abcdef"},  // 5,567 characters exactly
      {"paragraphs/4.qf", test::NumberedWords(10, 1000)},
  });
  auto book = test::LoadFixture(file);
  ASSERT_TRUE(book);
  ParagraphTextBuffer buffer;
  Messages messages;
  AssembleParagraphText(*book, 3, buffer, messages);
  EXPECT_EQ(buffer.length(), 5567);
  // A text that exactly fills the buffer is not a cut, so nothing is reported.
  EXPECT_TRUE(messages.messages.empty());

  // Damage the table so paragraph 3 runs on into paragraph 4's words.
  size_t entry3 = test::ImageStart(file) + book->paragraphTable() + 2 * layout::kParagraphEntrySize;
  // Entry 3's end becomes paragraph 4's end; with both paragraphs in chunk 0, paragraph 3 now
  // spans its own 557 words and 4's 10.
  MutableBytes(file).SetI32(entry3 + layout::kParagraphEnd, book->paragraphs().Entry(4).end);
  book = test::LoadFixture(file);
  ASSERT_TRUE(book);
  // The text is assembled once as the book loads; the cut is reported at every assembly.
  for (int turn = 1; turn <= 2; ++turn) {
    AssembleParagraphText(*book, 3, buffer, messages);
    ASSERT_EQ(messages.messages.size(), size_t(turn));
    // The count reported is the whole range, 557 + 10 = 567 words, though only 557 fit.
    EXPECT_EQ(messages.messages.back(), "567 is Too many words");
    EXPECT_EQ(buffer.length(), 5567);
    // The kept text ends with paragraph 3's own "abcdef " at 5,560 to 5,567; none of paragraph 4's
    // words is copied.
    EXPECT_EQ(buffer.view().substr(5560), "abcdef ");
  }
}

TEST(AssembleParagraphText, DamagedRangesStayInsideTheBuffer) {
  std::vector<uint8_t> file = test::CompileFixtureFile({{"paragraphs/3.qf", "one two three"}});
  auto original = test::LoadFixture(file);
  ASSERT_TRUE(original);
  // Points at the third entry, paragraph 3's, whose chunk, first and end fields each case
  // overwrites.
  size_t entry3 = test::ImageStart(file) + original->paragraphTable() + 2 * layout::kParagraphEntrySize;
  // Words outside the list are empty: only their blanks fill the buffer. A range wider
  // than an int can count reports the largest count there is.
  struct Case {
    int16_t chunk;
    int32_t first, end;
    // From INT32_MIN to -2 the range spans -2 - INT32_MIN = 2,147,483,646 words and is reported as
    // that; a start of -5, an end before its start, or chunk 1 or 7, which this book lacks, all
    // assemble without a message.
    std::vector<std::string> messages;
  } cases[] = {{0, -5, 2, {}},
               {0, 0, 0x7FFFFFFF, {"2147483647 is Too many words"}},
               {0, INT32_MIN, 0x7FFFFFFF, {"2147483647 is Too many words"}},
               {0, INT32_MIN, -2, {"2147483646 is Too many words"}},
               {1, 0, 3, {}},
               {7, 0, 3, {}},
               {0, 2, 1, {}}};
  for (const Case& c : cases) {
    MutableBytes(file).SetI16(entry3 + layout::kParagraphChunk, c.chunk);
    MutableBytes(file).SetI32(entry3 + layout::kParagraphFirst, c.first);
    MutableBytes(file).SetI32(entry3 + layout::kParagraphEnd, c.end);
    auto book = test::LoadFixture(file);
    ASSERT_TRUE(book);
    ParagraphTextBuffer buffer;
    Messages messages;
    AssembleParagraphText(*book, 3, buffer, messages);
    // However wide the range, the buffer never grows past 5,567 characters.
    EXPECT_LE(buffer.length(), 5567);
    EXPECT_EQ(std::string(buffer.c_str()).size(), size_t(buffer.length()));
    EXPECT_EQ(messages.messages, c.messages) << c.first << ".." << c.end;
  }
}

// A damaged table may point every paragraph at the same words: each reads that text, cut
// where it is cut, while a paragraph of other words keeps its own.
TEST(AssembleParagraphText, ParagraphsOfTheSameWordsReadTheSameText) {
  std::vector<uint8_t> file = test::CompileFixtureFile({
      {"chunks.txt", "chunk 0: 3 4\n"},
      {"paragraphs/3.qf", "one two three"},
      {"paragraphs/4.qf", "four five"},
  });
  const auto original = test::LoadFixture(file);
  ASSERT_TRUE(original);
  const ParagraphEntry three = original->paragraphs().Entry(3);
  const size_t table = test::ImageStart(file) + original->paragraphTable();
  struct Case {
    int32_t end;  // of every paragraph but 4
    std::string text;
    std::vector<std::string> messages;
  } cases[] = {{three.end, "one two three ", {}},
               {0x7FFFFFFF, "", {"2147483647 is Too many words"}}};
  for (const Case& c : cases) {
    // Every entry but 4's gets paragraph 3's chunk and first word with the case's end; 4's entry
    // stays as compiled.
    for (int paragraph = 1; paragraph <= layout::kParagraphCount; ++paragraph) {
      if (paragraph == 4) continue;
      const size_t entry = table + size_t(paragraph - 1) * layout::kParagraphEntrySize;
      MutableBytes(file).SetI16(entry + layout::kParagraphChunk, three.chunk);
      MutableBytes(file).SetI32(entry + layout::kParagraphFirst, three.first);
      MutableBytes(file).SetI32(entry + layout::kParagraphEnd, c.end);
    }
    const auto book = test::LoadFixture(file);
    ASSERT_TRUE(book);
    ParagraphTextBuffer buffer;
    for (int paragraph : {1, 3, 5, 249, 250}) {
      Messages messages;
      AssembleParagraphText(*book, paragraph, buffer, messages);
      // In the cut case the expected text is left unchecked here, but the next check still ties
      // the buffer to paragraph 1's assembled text.
      if (!c.text.empty()) {
        EXPECT_EQ(buffer.view(), c.text) << paragraph;
      }
      // The book assembled its texts at load; since every paragraph but 4 shares one range,
      // paragraph 1's stored text stands for each of them.
      EXPECT_EQ(buffer.view(), book->assembledTexts().Text(1)) << paragraph;
      // A fresh reporter per paragraph shows that every assembly of a cut range reports again, not
      // just the first.
      EXPECT_EQ(messages.messages, c.messages) << paragraph;
    }
    Messages messages;
    AssembleParagraphText(*book, 4, buffer, messages);
    // Paragraph 4's text replaces the shared text wholly, so nothing from the previous call
    // remains.
    EXPECT_EQ(buffer.view(), "four five ");
    EXPECT_TRUE(messages.messages.empty());
  }
}

}  // namespace
}  // namespace qf::book
