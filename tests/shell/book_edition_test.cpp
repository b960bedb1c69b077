// A new edition of the book being read (an author's live preview): whether the reading
// carries over, a new reader over the new edition, the last good book kept when the new
// one cannot be read, and the state file each book given to the reader keeps its reading in.
#include <gtest/gtest.h>

#include "book/variables.h"
#include "shell/book_edition.h"
#include "shell/ids.h"
#include "shell/state_file_name.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fixture_book.h"
#include "tests/support/memory_state_file.h"
#include "tests/support/reader_harness.h"
#include "tools/drive/headless_start.h"
#include "tools/drive/page_printer.h"

namespace qf::shell {
namespace {

using test::CompileFixture;

// One first book is compared with six editions. New names, new texts and a min= floor keep the
// shape. A value count changed from 9 to 10, a kind changed from text to number, or a variable
// added or removed each break it.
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
  // Each fixture includes paragraph 2 so that it compiles as a book. The ASSERT in the loop stops
  // at the first edition that fails to compile.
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
    {"paragraphs/20.qf", "A hall with <l %0> coins <M \"Back\" 1> <G>"},
};

// A reader of a book read from its source, on the fake platform, as a front end holds it.
struct LiveHarness {
  // Builds the LiveBook from the first edition's compiled book and its file, with the fake serving
  // all six platform roles. The callback points the fake's events at the Reader it is handed, so
  // commands from the fake reach that reader.
  LiveHarness()
      : live(OpenedBook{test::CompileFixture(kFirstEdition), test::CompileFixtureFile(kFirstEdition)},
             {fake, fake, fake, fake, fake, fake}, [this](Reader& reader) { fake.events = &reader; }) {}

  // Starts from the in-memory state file saved at paragraph 2 with sound off.
  bool Open() { return drive::StartHeadless(live.reader(), fake, file); }
  // Searches the current page's button table for an exact caption match and sends the control id
  // of that row's window as a command. The first match wins, and no match is recorded as a test
  // failure.
  void Click(std::string_view caption) {
    const display::ButtonTable& buttons = live.reader().page().tables().buttons;
    for (int row = 0; row < buttons.count(); ++row)
      if (std::string_view(buttons.Row(row)->caption.data()) == caption) {
        live.reader().OnCommand(fake.At(buttons.Window(row)).id, 0);
        return;
      }
    ADD_FAILURE() << "no button " << caption;
  }
  // Compiles the files to a book file and offers it as a new edition with an empty error list.
  EditionReport Take(std::map<std::string, std::string> files) {
    return live.TakeEdition(test::CompileFixtureFile(std::move(files)), {});
  }
  std::string Page() { return drive::PrintPage(live.reader(), fake); }
  // Toolbar buttons are left out, so only page controls still alive on the fake are counted.
  int LiveControls() const {
    int n = 0;
    for (const auto& control : fake.controls)
      n += control.alive && control.kind != platform::HeadlessPlatform::ControlKind::ToolbarButton;
    return n;
  }

  test::FakePlatform fake;
  test::MemoryStateFile file{test::SavedAt(2, /*soundOn=*/false)};
  LiveBook live;
};

// After Take five the reading stands at paragraph 20 with variable 0 at 5. Renaming coins to gold
// keeps the shape, so a new reader shows the new text of paragraph 20 with 5 in it, and only its
// Up button is alive.
TEST(BookEdition, ASameShapedEditionIsReadWhereTheReadingStands) {
  LiveHarness h;
  ASSERT_TRUE(h.Open());
  h.Click("Take five");
  ASSERT_EQ(h.live.reader().navigation().currentParagraph(), 20);
  const Reader* before = &h.live.reader();
  const EditionReport report = h.Take({{"header.txt", "shell_page: 0\n"},
                                       {"variables.txt", "0 number \"gold\" 9\n"},
                                       {"paragraphs/2.qf", "Coins <l %0> <G>"},
                                       {"paragraphs/20.qf", "A vault of <l %0> coins <M \"Up\" 1> <G>"}});
  EXPECT_EQ(report.outcome, EditionOutcome::KeepReading);
  EXPECT_TRUE(report.headline.empty());
  EXPECT_NE(&h.live.reader(), before) << "a new edition gets a reader of its own";
  EXPECT_NE(h.Page().find("text \"A vault of  5coins \""), std::string::npos) << h.Page();
  EXPECT_EQ(book::VariableValue(h.live.reader().reading(), 0), 5);
  EXPECT_EQ(h.live.reader().navigation().currentParagraph(), 20);
  EXPECT_EQ(h.LiveControls(), 1) << "the old page's button went with its reader";
  // The new reader holds the state file now: the reading is saved through it.
  EXPECT_EQ(h.live.reader().Finish(), 0);
  EXPECT_EQ(h.file.contents[book::StateBlock::kParagraph], 20);
}

// A second variable changes the shape, so the reading is dropped: the paragraph goes back to
// kBeginningParagraph and variable 0 to 0. Sound stays off as the state file had it, and the new
// page 2 has no buttons.
TEST(BookEdition, ANewShapeStartsTheNewEditionAtItsBeginning) {
  LiveHarness h;
  ASSERT_TRUE(h.Open());
  h.Click("Take five");
  ASSERT_FALSE(h.live.reader().reading().soundOn());
  const EditionReport report = h.Take({{"header.txt", "shell_page: 0\n"},
                                       {"variables.txt", "0 number \"coins\" 9\n1 number \"gems\" 3\n"},
                                       {"paragraphs/2.qf", "Coins again <l %0> <G>"}});
  EXPECT_EQ(report.outcome, EditionOutcome::StartAgain);
  EXPECT_NE(report.headline.find("starts again at its beginning"), std::string::npos) << report.headline;
  EXPECT_EQ(h.live.reader().navigation().currentParagraph(), kBeginningParagraph);
  EXPECT_EQ(book::VariableValue(h.live.reader().reading(), 0), 0);
  EXPECT_FALSE(h.live.reader().reading().soundOn()) << "the reader's own setting stays";
  EXPECT_NE(h.Page().find("Coins again"), std::string::npos) << h.Page();
  EXPECT_EQ(h.LiveControls(), 0);
}

// Three editions are not taken: one with compile errors, bytes that are no book, and the very file
// already being read. Each case keeps the same Reader and the hall page showing 5 coins. Only the
// unchanged case leaves details empty, and its empty headline fragment matches any headline.
TEST(BookEdition, AnEditionNotTakenLeavesTheReaderAsItWas) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<std::string> errors;
    EditionOutcome outcome;
    const char* headline;  // part of it
  };
  const Case cases[] = {
      {"errors", {}, {"paragraphs/2.qf:1:1: error: unknown command"}, EditionOutcome::KeepLastGood,
       "does not compile"},
      {"bytes that are no book", {1, 2, 3}, {}, EditionOutcome::KeepLastGood, "cannot be read"},
      {"the same book file", test::CompileFixtureFile(kFirstEdition), {}, EditionOutcome::Unchanged, ""},
  };
  for (const Case& c : cases) {
    LiveHarness h;
    ASSERT_TRUE(h.Open());
    h.Click("Take five");
    const Reader* before = &h.live.reader();
    // The file and errors go to TakeEdition as they stand, so the errors case pairs an empty file
    // with its compile error.
    const EditionReport report = h.live.TakeEdition(c.file, c.errors);
    EXPECT_EQ(report.outcome, c.outcome) << c.what;
    EXPECT_NE(report.headline.find(c.headline), std::string::npos) << c.what << ": " << report.headline;
    EXPECT_EQ(report.details.empty(), c.outcome == EditionOutcome::Unchanged) << c.what;
    EXPECT_EQ(&h.live.reader(), before) << c.what;
    EXPECT_NE(h.Page().find("A hall with  5coins"), std::string::npos) << c.what << h.Page();
  }
}

// The name is QFB, the title without spaces, a hyphen, a part as long as the eight characters of
// the sample, then .dat. Compiling the same header twice must give the same name.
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
  // Seeded with the small book's name and kStateFileName, each further header must add a name not
  // already in the set, with no slash, backslash, space or quote. So the author and the field a
  // text sits in change the name, and neither the embedded title nor an empty header falls back to
  // kStateFileName.
  std::set<std::string> names{small, kStateFileName};
  for (const Case& c : others) {
    const std::string name = named(c.header);
    EXPECT_TRUE(names.insert(name).second) << c.what << ": " << name;
    EXPECT_EQ(name.find_first_of("/\\ \"'"), std::string::npos) << c.what << ": " << name;
  }
  // Of an 81-character title only the first 40 x's follow QFB. The expected string takes
  // everything from index 43 on from the name itself, so that tail is not checked.
  const std::string longTitle = named(("title: \"" + std::string(80, 'x') + "!\"\n").c_str());
  EXPECT_EQ(longTitle, "QFB" + std::string(40, 'x') + longTitle.substr(43)) << longTitle;
}

}  // namespace
}  // namespace qf::shell
