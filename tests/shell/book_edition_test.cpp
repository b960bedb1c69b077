// A new edition of the book put in place of the one being read (an author's live preview):
// whether the reading carries over, the page built again from the new edition, and the
// state file each book given to the reader keeps its reading in.
#include <gtest/gtest.h>

#include "book/variables.h"
#include "shell/book_edition.h"
#include "shell/ids.h"
#include "shell/state_file_name.h"
#include "tests/support/reader_harness.h"

namespace qf::shell {
namespace {

using test::CompileFixture;
using test::ReaderHarness;

TEST(BookEdition, TheReadingCarriesOverOnlyWhileTheVariablesKeepTheirShape) {
  struct Case {
    const char* what;
    const char* after;  // variables.txt of the new edition
    bool same;
  };
  const char* const before = "0 number \"coins\" 9\n1 text \"door\" \"shut\" \"open\"\n";
  const Case cases[] = {
      {"unchanged", "0 number \"coins\" 9\n1 text \"door\" \"shut\" \"open\"\n", true},
      {"names, texts and floors", "0 number \"gold\" 9 min=2\n1 text \"gate\" \"closed\" \"ajar\"\n", true},
      {"a value count", "0 number \"coins\" 10\n1 text \"door\" \"shut\" \"open\"\n", false},
      {"a kind", "0 number \"coins\" 9\n1 number \"door\" 2\n", false},
      {"a variable more", "0 number \"coins\" 9\n1 text \"door\" \"shut\" \"open\"\n2 number \"x\" 3\n", false},
      {"a variable fewer", "0 number \"coins\" 9\n", false},
  };
  auto first = CompileFixture({{"variables.txt", before}, {"paragraphs/2.qf", "<G>"}});
  for (const Case& c : cases) {
    auto edition = CompileFixture({{"variables.txt", c.after}, {"paragraphs/2.qf", "<G>"}});
    ASSERT_TRUE(first && edition);
    EXPECT_EQ(SameVariableShape(*first, *edition), c.same) << c.what;
  }
}

// No splash: the reading starts on paragraph 2.
const std::map<std::string, std::string> kFirstEdition = {
    {"header.txt", "shell_page: 0\n"},
    {"variables.txt", "0 number \"coins\" 9\n"},
    {"paragraphs/2.qf", "Coins <l %0> <R %0 5 \"Take five\" @20> <G>"},
    {"paragraphs/20.qf", "A hall with <l %0> coins <G>"},
};

TEST(BookEdition, TheNewEditionIsReadWhereTheReadingStands) {
  ReaderHarness reader(kFirstEdition);
  ASSERT_TRUE(reader.Open());
  reader.Click("Take five");
  ASSERT_EQ(reader.navigation().currentParagraph(), 20);
  auto edition = CompileFixture({{"header.txt", "shell_page: 0\n"},
                                 {"variables.txt", "0 number \"coins\" 9\n"},
                                 {"paragraphs/2.qf", "Coins <l %0> <G>"},
                                 {"paragraphs/20.qf", "A vault of <l %0> coins <G>"}});
  ASSERT_TRUE(edition);
  *reader.book = std::move(*edition);
  reader.reader->BookReplaced(true);
  EXPECT_NE(reader.Page().find("text \"A vault of  5coins \""), std::string::npos) << reader.Page();
  EXPECT_EQ(book::VariableValue(reader.reader->reading(), 0), 5);
  EXPECT_EQ(reader.navigation().currentParagraph(), 20);
}

TEST(BookEdition, ANewShapeStartsTheNewEditionAtItsBeginning) {
  ReaderHarness reader(kFirstEdition);
  ASSERT_TRUE(reader.Open());
  reader.Click("Take five");
  auto edition = CompileFixture({{"header.txt", "shell_page: 0\n"},
                                 {"variables.txt", "0 number \"coins\" 9\n1 number \"gems\" 3\n"},
                                 {"paragraphs/2.qf", "Coins again <l %0> <G>"}});
  ASSERT_TRUE(edition);
  *reader.book = std::move(*edition);
  reader.reader->BookReplaced(false);
  EXPECT_EQ(reader.navigation().currentParagraph(), kBeginningParagraph);
  EXPECT_EQ(book::VariableValue(reader.reader->reading(), 0), 0);
  EXPECT_NE(reader.Page().find("Coins again"), std::string::npos) << reader.Page();
}

TEST(StateFileName, EachBookKeepsItsReadingInAFileOfItsOwn) {
  auto named = [](const char* header) {
    auto book = CompileFixture({{"header.txt", header}, {"paragraphs/2.qf", "<G>"}});
    return book ? StateFileNameFor(book->header()) : std::string();
  };
  const std::string small = named("title: \"The Small Book\"\nauthor: \"A\"\n");
  ASSERT_TRUE(small.starts_with("QFBTheSmallBook-")) << small;
  EXPECT_TRUE(small.ends_with(".dat")) << small;
  EXPECT_EQ(small.size(), std::string("QFBTheSmallBook-01234567.dat").size()) << small;
  EXPECT_EQ(named("title: \"The Small Book\"\nauthor: \"A\"\n"), small) << "the same header, the same file";
  struct Case {
    const char* what;
    const char* header;
  };
  const Case others[] = {
      {"another author", "title: \"The Small Book\"\nauthor: \"B\"\n"},
      {"a text moved from one field to the next", "title: \"The Small Book\"\nauthor: \"\"\nrights: \"A\"\n"},
      {"the embedded book's title", "title: \"Glimmerdeep\"\n"},
      {"no title", ""},
  };
  std::set<std::string> names{small, kStateFileName};
  for (const Case& c : others) {
    const std::string name = named(c.header);
    EXPECT_TRUE(names.insert(name).second) << c.what << ": " << name;
    EXPECT_EQ(name.find_first_of("/\\ \"'"), std::string::npos) << c.what << ": " << name;
  }
  const std::string longTitle = named(("title: \"" + std::string(80, 'x') + "!\"\n").c_str());
  EXPECT_EQ(longTitle, "QFB" + std::string(40, 'x') + longTitle.substr(43)) << longTitle;
}

}  // namespace
}  // namespace qf::shell
