// The image bookc lays out, read back through Book::FromFile and as raw bytes. Offsets
// here are written out as numbers on purpose: they are the image's fixed layout, and a
// test that took them from image_layout.h would agree with any mistake made there.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "book/reading.h"
#include "book/variables.h"
#include "tests/tools/compiled_book.h"

namespace qf::test {
namespace {

using book::layout::PreambleField;
namespace layout = book::layout;

// Every header key with a value other than its default, so no field can pass by chance; the blurb
// holds escaped quotes and a backslash to check unescaping.
constexpr const char* kFullHeader = R"(# every key, none at its default
title: "The Title"
menu: "MenuX"
language: "Deutsch"
rights: "Rights"
author: "Author"
blurb: "Say \"hi\" back\\slash"
website: "web"
contact: "contact@x"
support: "support@x"
font_points: 10.5
tab_step: 12
scroll_max: 345
current_paragraph: 7
return_paragraph: 9
story_mode: 0
shell_page: 4
presents_picture: 11
title_picture: 13
)";

TEST(BookcHeader, EveryFieldLandsAtItsOffset) {
  CompiledBook c = CompileAndLoad({{"header.txt", kFullHeader}});
  ASSERT_NE(c.book, nullptr);
  struct Number {
    int offset, size;
    int32_t expected;
  };
  // Each row is offset, width and value: tab_step 12 at 0, scroll_max 345 at 4, current_paragraph
  // 7 at 16, return_paragraph 9 at 18. Then story_mode 0 at 20, shell_page 4 at 24,
  // presents_picture 11 at 52, title_picture 13 at 60; the other four rows must be zero.
  const Number numbers[] = {{0, 4, 12},  {4, 4, 345}, {16, 2, 7},  {18, 2, 9},  {20, 4, 0},
                            {24, 4, 4},  {28, 4, 0},  {40, 4, 0},  {52, 2, 11}, {54, 2, 0},
                            {60, 2, 13}, {62, 2, 0}};
  for (const Number& n : numbers) {
    int32_t actual = n.size == 2 ? c.image().I16(size_t(n.offset)) : c.image().I32(size_t(n.offset));
    EXPECT_EQ(actual, n.expected) << "header offset " << n.offset;
  }
  // font_points is the one float field, at offset 8.
  EXPECT_EQ(c.image().F32(8), 10.5f);
  struct Text {
    int offset;
    const char* expected;
  };
  const Text texts[] = {{12, "MenuX"},  {32, "The Title"},         {36, "Rights"},
                        {44, "Deutsch"}, {48, "Author"},           {56, "Say \"hi\" back\\slash"},
                        {64, "web"},     {68, "contact@x"},        {72, "support@x"}};
  // Each of these offsets holds a text reference that TextAt follows; the blurb must come back
  // with its escapes undone.
  for (const Text& t : texts) EXPECT_EQ(c.TextAt(size_t(t.offset)), t.expected) << "header offset " << t.offset;
}

TEST(BookcHeader, MissingKeysTakeTheirDefaults) {
  CompiledBook c = CompileAndLoad({{"header.txt", "author: \"Someone\"\n"}});
  ASSERT_NE(c.book, nullptr);
  const book::Book& b = *c.book;
  EXPECT_EQ(b.header().tabStep(), 10);
  EXPECT_EQ(b.header().scrollMax(), 400);
  EXPECT_EQ(b.header().fontPoints(), 16.0f);
  EXPECT_EQ(b.header().currentParagraph(), 2);
  EXPECT_EQ(b.header().returnParagraph(), 2);
  EXPECT_EQ(b.header().storyMode(), 1);
  EXPECT_EQ(b.header().shellPage(), 3);
  EXPECT_EQ(b.header().presentsPicture(), 1);
  EXPECT_EQ(b.header().titlePicture(), 2);
  // Menu and language are read straight from offsets 12 and 44, where the full-header test found
  // them.
  EXPECT_EQ(c.TextAt(12), "MenuQuillfold");
  EXPECT_EQ(c.TextAt(44), "English");
  EXPECT_EQ(b.header().bookTitle(), "");
  EXPECT_EQ(b.header().author(), "Someone");
}

// Reads the paragraph's stored words back through the chunk tables.
std::vector<std::string> StoredWords(const book::Book& b, int paragraph) {
  // A paragraph's words are the list entries from `first` up to, but not including, `end`, each
  // looked up in the paragraph's own chunk.
  book::ParagraphEntry e = b.paragraphs().Entry(paragraph);
  std::vector<std::string> words;
  for (int32_t i = e.first; i < e.end; ++i) words.emplace_back(b.Word(e.chunk, i));
  return words;
}

// Chunk 0's pool starts right after the 76-byte header, followed by its list and then chunk 1's
// empty pool and list. Next comes the chunk table: one 8-byte row per chunk, list offset then pool
// offset. The paragraph table follows it.
TEST(BookcWords, PoolsAndListsArePaddedAndFollowTheHeader) {
  CompiledBook c = CompileAndLoad({{"paragraphs/2.qf", "ab c\n  ab"},
                                   {"paragraphs/3.qf", "c ddd"},
                                   {"paragraphs/4.qf", "\n  \n"}});
  ASSERT_NE(c.book, nullptr);
  book::ConstBytes img = c.image();
  uint32_t chunks = c.Preamble(layout::kChunkTable);
  uint32_t list0 = img.U32(chunks), pool0 = img.U32(chunks + 4);
  uint32_t list1 = img.U32(chunks + 8), pool1 = img.U32(chunks + 12);
  EXPECT_EQ(pool0, 76u);
  // "ab\0c\0ddd\0" is 9 bytes, padded to 12; five offsets are 10 bytes, padded to 12.
  EXPECT_EQ(list0, 76u + 12);
  EXPECT_EQ(pool1, list0 + 12);
  // Chunk 1 is empty, so its pool, its list and the chunk table after them share one offset.
  EXPECT_EQ(list1, pool1);  // chunk 1 holds nothing
  EXPECT_EQ(chunks, list1);
  EXPECT_EQ(0, std::memcmp(img.data() + pool0, "ab\0c\0ddd\0\0\0\0", 12));
  // Paragraph 2's "ab c ab" points to pool offsets 0, 3, 0 and paragraph 3's "c ddd" to 3, 5; the
  // blank paragraph 4 adds no entry.
  const uint16_t offsets[] = {0, 3, 0, 3, 5, 0};  // the last is list padding
  for (int i = 0; i < 6; ++i) EXPECT_EQ(img.U16(list0 + 2 * size_t(i)), offsets[i]) << i;
  EXPECT_EQ(c.Preamble(layout::kParagraphTable), chunks + 16);

  EXPECT_EQ(StoredWords(*c.book, 2), (std::vector<std::string>{"ab", "c", "ab"}));
  EXPECT_EQ(StoredWords(*c.book, 3), (std::vector<std::string>{"c", "ddd"}));
}

// Each 12-byte row, indexed from paragraph 1, holds chunk (16-bit), a zero 16-bit field and the
// first and end word indices. Absent paragraphs 1 and 249 have chunk -1, and the empty file 8
// exists with range 0 to 0. Paragraphs go in number order: 2 takes words 0–1, 3 word 2, 250 word
// 3.
TEST(BookcWords, ParagraphEntriesAreTwelveBytes) {
  CompiledBook c = CompileAndLoad({{"paragraphs/2.qf", "one two"},
                                   {"paragraphs/3.qf", "three"},
                                   {"paragraphs/250.qf", "last"},
                                   {"paragraphs/8.qf", ""}});
  ASSERT_NE(c.book, nullptr);
  struct Entry {
    int paragraph;
    int16_t chunk, reserved;
    int32_t first, end;
  };
  const Entry entries[] = {{1, -1, 0, 0, 0}, {2, 0, 0, 0, 2},   {3, 0, 0, 2, 3},
                           {8, 0, 0, 0, 0},  {249, -1, 0, 0, 0}, {250, 0, 0, 3, 4}};
  uint32_t table = c.Preamble(layout::kParagraphTable);
  for (const Entry& e : entries) {
    // Paragraph 1 is row 0, so paragraph 250 sits at table + 12 × 249 = table + 2,988.
    size_t row = table + 12 * size_t(e.paragraph - 1);
    EXPECT_EQ(c.image().I16(row), e.chunk) << "paragraph " << e.paragraph;
    EXPECT_EQ(c.image().I16(row + 2), e.reserved) << "paragraph " << e.paragraph;
    EXPECT_EQ(c.image().I32(row + 4), e.first) << "paragraph " << e.paragraph;
    EXPECT_EQ(c.image().I32(row + 8), e.end) << "paragraph " << e.paragraph;
  }
  EXPECT_TRUE(c.book->paragraphs().Exists(8));
  EXPECT_FALSE(c.book->paragraphs().Exists(1));
}

// The cases show the splitting rules. Quoted text inside a command stays one word, and a line
// break within it becomes a single space with the indent dropped. Quotes outside a command, or
// right after other letters, split like plain text. A line that starts with '#' is a note and
// vanishes, while "#hash" inside a line stays.
TEST(BookcWords, CutAtWhiteSpaceKeepingQuotedTextsInsideCommands) {
  struct Case {
    const char* markup;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"plain  text\n\tnext\r\nline", {"plain", "text", "next", "line"}},
      {"<m \"first challenge\" 160>", {"<m", "\"first challenge\"", "160>"}},
      {"He said \"hello there\" twice", {"He", "said", "\"hello", "there\"", "twice"}},
      {"<M \"a  b\" 1> \"x y\"", {"<M", "\"a  b\"", "1>", "\"x", "y\""}},
      {"<M \"Return to the\n      first challenge\" 3>",
       {"<M", "\"Return to the first challenge\"", "3>"}},
      {"<H>Title<J><F>\n<G>", {"<H>Title<J><F>", "<G>"}},
      {"x\"<M \"a b\" 1>", {"x\"<M", "\"a b\"", "1>"}},
      {"<O (%0 = 1) >{yes}<E>{no}", {"<O", "(%0", "=", "1)", ">{yes}<E>{no}"}},
      {"  # a note for authors\nword #hash <G>", {"word", "#hash", "<G>"}},
  };
  for (const Case& k : cases) {
    // Variable 0 is declared so that `%0` in a case refers to something.
    CompiledBook c = CompileAndLoad({{"variables.txt", "0 number \"n\" 2"}, {"paragraphs/2.qf", k.markup}});
    ASSERT_NE(c.book, nullptr) << k.markup;
    EXPECT_EQ(StoredWords(*c.book, 2), k.words) << k.markup;
  }
}

// Each pool holds its chunk's distinct words in first-use order. Chunk 0 meets "a" in 5, "b" in 2
// and "d" in 4, and chunk 1 meets "a" and "c" in 3, so "a" is stored in both pools.
TEST(BookcWords, EachChunkPoolsItsOwnDistinctWordsInFirstUseOrder) {
  CompiledBook c = CompileAndLoad({{"chunks.txt", "chunk 0: 5 2\nchunk 1: 3\n"},
                                   {"paragraphs/2.qf", "b a b"},
                                   {"paragraphs/3.qf", "a c a"},
                                   {"paragraphs/4.qf", "d"},
                                   {"paragraphs/5.qf", "a"}});
  ASSERT_NE(c.book, nullptr);
  book::ConstBytes img = c.image();
  uint32_t chunks = c.Preamble(layout::kChunkTable);
  // Chunk 0 stores 5, then 2, then the unlisted 4; chunk 1 only 3.
  EXPECT_EQ(0, std::memcmp(img.data() + img.U32(chunks + 4), "a\0b\0d\0\0", 8));
  EXPECT_EQ(0, std::memcmp(img.data() + img.U32(chunks + 12), "a\0c\0", 4));
  struct Place {
    int paragraph;
    int16_t chunk;
    int32_t first, end;
  };
  // In chunk 0, paragraph 5 takes word 0, paragraph 2 words 1–3 and paragraph 4 word 4; paragraph
  // 3 takes words 0–2 of chunk 1.
  const Place places[] = {{5, 0, 0, 1}, {2, 0, 1, 4}, {4, 0, 4, 5}, {3, 1, 0, 3}};
  for (const Place& p : places) {
    book::ParagraphEntry e = c.book->paragraphs().Entry(p.paragraph);
    EXPECT_EQ(e.chunk, p.chunk) << "paragraph " << p.paragraph;
    EXPECT_EQ(e.first, p.first) << "paragraph " << p.paragraph;
    EXPECT_EQ(e.end, p.end) << "paragraph " << p.paragraph;
  }
  EXPECT_EQ(StoredWords(*c.book, 3), (std::vector<std::string>{"a", "c", "a"}));
}

// A paragraph of `count` distinct 40-letter words, tagged with `tag` so that no two
// paragraphs share one: 41 pool bytes and 41 assembled characters per word.
std::string DistinctWords(int tag, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    // For tag 3 and i 7 this gives "w3_7_", then 'x' up to 40 letters.
    std::string word = "w" + std::to_string(tag) + "_" + std::to_string(i) + "_";
    word.resize(40, 'x');
    text += word + "\n";
  }
  return text;
}

constexpr int kWordsPerParagraph = 120;  // 4,920 pool bytes: 13 paragraphs fit one pool

// Paragraphs 1 to count, each with its own tagged words, so no pool bytes are saved by sharing.
std::map<std::string, std::string> BigParagraphs(int count) {
  std::map<std::string, std::string> files;
  for (int p = 1; p <= count; ++p)
    files["paragraphs/" + std::to_string(p) + ".qf"] = DistinctWords(p, kWordsPerParagraph);
  return files;
}

// Thirteen paragraphs fill chunk 0 (13 × 4,920 = 63,960 pool bytes). Paragraph 14 then moves to
// chunk 1, and so does the tiny paragraph 15 after it.
TEST(BookcChunks, UnlistedParagraphsMoveToChunkOneWhenChunkZeroIsFull) {
  auto files = BigParagraphs(14);
  files["paragraphs/15.qf"] = "tiny";
  CompiledBook c = CompileAndLoad(files);
  ASSERT_NE(c.book, nullptr);
  for (int p = 1; p <= 13; ++p) EXPECT_EQ(c.book->paragraphs().Entry(p).chunk, 0) << p;
  EXPECT_EQ(c.book->paragraphs().Entry(14).chunk, 1);
  EXPECT_EQ(c.book->paragraphs().Entry(15).chunk, 1);
  uint32_t chunks = c.Preamble(layout::kChunkTable);
  // The list follows the pool directly, so their offsets differ by the pool size; 63,960 is
  // already a multiple of 4, so no padding sits between them.
  EXPECT_EQ(c.image().U32(chunks) - c.image().U32(chunks + 4), 13u * kWordsPerParagraph * 41);
  EXPECT_EQ(c.book->Word(1, c.book->paragraphs().Entry(15).first), "tiny");
}

TEST(BookcChunks, PoolsThatCannotHoldTheWordsAreRejected) {
  auto forced = BigParagraphs(14);
  forced["chunks.txt"] = "# all in one\nchunk 0: 1 2 3 4 5 6 7 8 9 10 11 12 13 14\n";
  // Markup checks are turned off, and exactly one error, the placement one, is expected.
  const compiler::CompileOptions sizeOnly{.checkMarkup = false};
  compiler::CompileResult r = compiler::CompileBook({forced}, sizeOnly);
  EXPECT_TRUE(r.file.empty());
  ASSERT_EQ(r.errors.size(), 1u) << JoinedErrors(r);
  EXPECT_EQ(r.errors[0].rfind("chunks.txt:2:1: error: placing paragraph 14: the word pool of chunk 0", 0), 0u)
      << r.errors[0];

  // Two chunks take 13 such paragraphs each, which leaves paragraph 27 with no room; the error
  // points at its own file.
  compiler::CompileResult both = compiler::CompileBook({BigParagraphs(27)}, sizeOnly);
  EXPECT_TRUE(both.file.empty());
  ASSERT_EQ(both.errors.size(), 1u) << JoinedErrors(both);
  EXPECT_EQ(both.errors[0].rfind("paragraphs/27.qf:1:1: error: no room for paragraph 27 in either chunk", 0), 0u)
      << both.errors[0];
}

// A text variable with two values, a number with min and describe, a picture variable with three
// pictures, and a text whose only value repeats "No".
constexpr const char* kVariables = R"(0 text "Answer" "No" "Yes"
1 number "Count" 6 min=-2 describe=40
2 picture "Gem" 5 6 7
3 text "Other" "No"   # shares its value text with variable 0
)";

// A 20-byte record holds the name reference at 0 and a kind byte at 4 (0 text, 1 number, 2
// picture), then three zero bytes. Count is at 8, minimum at 10, describe at 12, a zero at 14, the
// value table reference at 16. Gem's three pictures are padded to 8 bytes; Other's table and then
// the variable table follow.
TEST(BookcVariables, RecordsAreTwentyBytesWithTheirValueTables) {
  CompiledBook c = CompileAndLoad({{"variables.txt", kVariables}});
  ASSERT_NE(c.book, nullptr);
  book::ConstBytes img = c.image();
  uint32_t table = c.Preamble(layout::kVariableTable);
  EXPECT_EQ(c.Preamble(layout::kVariableCount), 4u);
  struct Record {
    const char* name;
    uint8_t kind;
    int16_t count, minimum, describe;
  };
  const Record records[] = {{"Answer", 0, 2, 0, 10}, {"Count", 1, 6, -2, 40},
                            {"Gem", 2, 3, 0, 12},    {"Other", 0, 1, 0, 13}};
  for (size_t i = 0; i < 4; ++i) {
    size_t r = table + 20 * i;
    EXPECT_EQ(c.TextAt(r), records[i].name) << i;
    EXPECT_EQ(img.U8(r + 4), records[i].kind) << i;
    EXPECT_EQ(img.U8(r + 5) | img.U8(r + 6) | img.U8(r + 7), 0) << i;
    EXPECT_EQ(img.I16(r + 8), records[i].count) << i;
    EXPECT_EQ(img.I16(r + 10), records[i].minimum) << i;
    EXPECT_EQ(img.I16(r + 12), records[i].describe) << i;
    EXPECT_EQ(img.I16(r + 14), 0) << i;
  }
  uint32_t answers = img.U32(table + 16), gems = img.U32(table + 40 + 16);
  EXPECT_EQ(img.U32(table + 20 + 16), 0u);  // a number variable has no value table
  EXPECT_EQ(c.book->Text(img.U32(answers)), "No");
  EXPECT_EQ(c.book->Text(img.U32(answers + 4)), "Yes");
  EXPECT_EQ(img.I16(gems), 5);
  EXPECT_EQ(img.I16(gems + 2), 6);
  EXPECT_EQ(img.I16(gems + 4), 7);
  EXPECT_EQ(img.U16(gems + 6), 0);  // padding
  uint32_t others = img.U32(table + 60 + 16);
  EXPECT_EQ(others, gems + 8);
  EXPECT_EQ(img.U32(others), img.U32(answers)) << "identical texts are stored once";
  EXPECT_EQ(table, others + 4);

  // Storing value index 2 in variable 2 selects the third of its pictures, 7.
  book::Reading reading(*c.book);
  book::StoreVariableValue(reading, 2, 2);
  EXPECT_EQ(book::ValuePicture(reading, 2), 7);
}

// A picture row is three 16-bit numbers (6 bytes); three rows make 18 bytes, padded to 20 before
// the variable table. A restart row is 8 bytes: label reference, two zero bytes, paragraph. A "-"
// sound is reference 0, and a repeated name shares one reference.
TEST(BookcTables, PicturesRestartPointsAndSounds) {
  CompiledBook c = CompileAndLoad({{"pictures.txt", "0 1100 154 29\n1 1708 150 98\n2 1712 160 113\n"},
                                   {"restarts.txt", "0 183 \"\"\n1 191 \"Again\"\n"},
                                   {"sounds.txt", "0 \"chime\"\n1 -\n2 \"chime\"\n"}});
  ASSERT_NE(c.book, nullptr);
  book::ConstBytes img = c.image();
  uint32_t pictures = c.Preamble(layout::kPictureTable);
  ASSERT_EQ(c.Preamble(layout::kPictureCount), 3u);
  const int16_t rows[3][3] = {{1100, 154, 29}, {1708, 150, 98}, {1712, 160, 113}};
  for (size_t p = 0; p < 3; ++p)
    for (size_t f = 0; f < 3; ++f) EXPECT_EQ(img.I16(pictures + 6 * p + 2 * f), rows[p][f]);
  EXPECT_EQ(img.U16(pictures + 18), 0);  // 18 bytes padded to 20
  EXPECT_EQ(c.Preamble(layout::kVariableTable), pictures + 20);

  uint32_t restarts = c.Preamble(layout::kRestartTable);
  ASSERT_EQ(c.Preamble(layout::kRestartTableCount), 2u);
  const char* labels[] = {"", "Again"};
  const int16_t refs[] = {183, 191};
  for (size_t k = 0; k < 2; ++k) {
    size_t r = restarts + 8 * k;
    EXPECT_NE(img.U32(r), 0u) << "a label is a text, even an empty one";
    EXPECT_EQ(c.TextAt(r), labels[k]);
    EXPECT_EQ(img.U8(r + 4), 0) << "not saved";
    EXPECT_EQ(img.U8(r + 5), 0);
    EXPECT_EQ(img.I16(r + 6), refs[k]);
  }

  auto sounds = c.book->soundTable();
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(c.book->Text(sounds[0]), "chime");
  EXPECT_EQ(sounds[1], 0u);
  EXPECT_EQ(sounds[2], sounds[0]);
}

// Texts follow the restart table (two 8-byte rows, so restarts + 16), each starting on a multiple
// of 4. A text of n bytes is followed by a NUL and zeros to the next boundary. "abcde" ends at ref
// + ((5 + 4) & ~3) = ref + 8, so three zero bytes; "x" ends at ref + 4.
TEST(BookcTexts, EveryTextStartsOnAFourByteBoundaryAfterTheTables) {
  CompiledBook c = CompileAndLoad({{"header.txt", kFullHeader},
                                   {"variables.txt", kVariables},
                                   {"restarts.txt", "0 1 \"Again\"\n1 2 \"x\"\n"},
                                   {"sounds.txt", "0 \"abcde\"\n"}});
  ASSERT_NE(c.book, nullptr);
  book::ConstBytes img = c.image();
  std::vector<uint32_t> refs;
  for (int offset : {12, 32, 36, 44, 48, 56, 64, 68, 72}) refs.push_back(img.U32(size_t(offset)));
  uint32_t variables = c.Preamble(layout::kVariableTable);
  for (size_t v = 0; v < 4; ++v) refs.push_back(img.U32(variables + 20 * v));
  refs.push_back(img.U32(img.U32(variables + 16) + 4));  // "Yes"
  uint32_t restarts = c.Preamble(layout::kRestartTable);
  refs.push_back(img.U32(restarts));
  refs.push_back(img.U32(restarts + 8));
  refs.push_back(c.book->soundTable()[0]);
  uint32_t textsStart = restarts + 16;
  for (uint32_t ref : refs) {
    EXPECT_EQ(ref % 4, 0u) << ref;
    EXPECT_GE(ref, textsStart) << ref;
    std::string_view text = c.book->Text(ref);
    size_t end = ref + ((text.size() + 4) & ~size_t(3));  // the NUL, then zeros to a boundary
    for (size_t pad = ref + text.size(); pad < end; ++pad) EXPECT_EQ(img.U8(pad), 0) << text;
  }
  // The whole image is a multiple of 4 long and records its own length; the preamble's size is
  // four bytes for each fixed field plus one more field.
  EXPECT_EQ(c.image().size() % 4, 0u);
  EXPECT_EQ(c.Preamble(layout::kImageSize), c.image().size());
  EXPECT_EQ(c.Preamble(layout::kPreambleSize), 4u * (layout::kFixedPreambleFields + 1));
}

}  // namespace
}  // namespace qf::test
