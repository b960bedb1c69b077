// The main window's inputs: toolbar, keys and scrolling, the menu's start-again question,
// and hotword clicks and edit-box commits with the one-action-per-page latch.
#include <gtest/gtest.h>

#include "book/restart_points.h"
#include "book/state_block.h"
#include "book/variables.h"
#include "tests/support/reader_harness.h"

namespace qf::shell {
namespace {

using platform::Key;
using test::ReaderHarness;
using test::SavedAt;

// A page four screens tall with a button at its end.
std::string TallPage() {
  // 150 lines each ended by <U>, then an Onwards button, so the page is over three window heights
  // tall, as the scrolling test asserts.
  std::string text;
  for (int line = 0; line < 150; ++line) text += "Line <U> ";
  return text + "<M \"Onwards\" 1>";
}

// Paragraph 10 sets Gold to 5, records restart 0, and carries the On hotword and an edit box whose
// answers horse and cat carry targets 10 and 11; cat reaches paragraph 12, as EditBox shows.
const std::map<std::string, std::string> kBook = {
    {"variables.txt", "0 number \"Gold\" 100\n1 text \"Word\" \"none\" \"said\"\n"},
    {"restarts.txt", "0 9 \"\"\n"},
    {"paragraphs/2.qf", "<B>Opening<D> <n 9>"},
    {"paragraphs/3.qf", TallPage()},
    {"paragraphs/10.qf", "<R %0 5> <s *0> Ten <M \"On\" 10> <S (horse) 10 (cat) 11 9>"},
    {"paragraphs/11.qf", "Eleven"},
    {"paragraphs/12.qf", "Twelve"},
    {"paragraphs/20.qf", "<H>The Gate<J><F>You stand before it.<G>"},
};

TEST(Toolbar, SixButtonsAlongTheBottomAndNextTakesTheRest) {
  ReaderHarness reader(kBook, SavedAt(10));
  ASSERT_TRUE(reader.Open());
  // A 400 by 300 client lets each button's position be checked by number.
  reader.reader->OnSize(400, 300);
  const int ids[] = {CmdInstructions, CmdRestart, CmdInformation, CmdReturn, CmdPrev, CmdNext};
  // What a screen reader calls each one: the buttons show only their bitmaps.
  const char* names[] = {"Help", "Restart", "Information", "Return", "Previous", "Next"};
  for (int k = 0; k < 6; ++k) {
    const auto* button = reader.fake.ToolbarButton(ids[k]);
    ASSERT_NE(button, nullptr) << k;
    // 400 − 5 × 66 = 70, so Next takes the remaining width.
    const int width = k == 5 ? 70 : 66;
    // All six run from y 275 to the client's bottom at 300.
    EXPECT_EQ(button->rect, (platform::Rect{k * 66, 275, k * 66 + width, 300})) << k;
    EXPECT_EQ(button->text, names[k]);
  }
}

TEST(PageText, EveryBuildTellsTheWindowWhatThePageSays) {
  ReaderHarness reader(kBook, SavedAt(20));
  ASSERT_TRUE(reader.Open());
  EXPECT_EQ(reader.fake.pageText, "The Gate\nYou stand before it.");
  reader.Command(CmdObjective);  // paragraph 4 does not exist: an empty page
  EXPECT_EQ(reader.fake.pageText, "") << "no words left over from the last page";
  reader.Command(CmdReturn);
  // Return rebuilds paragraph 20 and its text comes back.
  EXPECT_EQ(reader.fake.pageText, "The Gate\nYou stand before it.");
}

TEST(Toolbar, SwitchesBitmapsAtEveryRebuildAndOnlyThere) {
  ReaderHarness reader(kBook, SavedAt(2));
  // Set before Open so the first build sees this screen height.
  reader.fake.screenHeight = 1080;
  ASSERT_TRUE(reader.Open());
  auto bitmaps = [&] {
    return std::vector<int>{reader.fake.ToolbarButton(CmdReturn)->bitmapId, reader.fake.ToolbarButton(CmdNext)->bitmapId,
                            reader.fake.ToolbarButton(CmdPrev)->bitmapId};
  };
  EXPECT_EQ(bitmaps(), (std::vector<int>{1113, 1115, 1114})) << "the presents splash";
  reader.Command(CmdInformation);
  reader.fake.Paint();  // a paint alone changes nothing
  // After Information only the Return bitmap has switched; Next and Prev keep theirs.
  EXPECT_EQ(bitmaps(), (std::vector<int>{1109, 1115, 1114}));
  EXPECT_TRUE(reader.fake.ToolbarButton(CmdReturn)->enabled);
  EXPECT_FALSE(reader.fake.ToolbarButton(CmdNext)->enabled);
}

struct ScrollStep {
  Key key;
  int position;
};

TEST(Scrolling, KeysMoveTheTallPageItsControlsAndNotTheToolbar) {
  ReaderHarness reader(kBook, SavedAt(3));
  ASSERT_TRUE(reader.Open());
  const int client = reader.fake.clientRect.height();
  // A page step is the client height less 43.
  const int page = client - 43;
  const int maximum = reader.fake.scrollBar.maximum;
  ASSERT_GT(maximum, 3 * page) << "the page is taller than the window";
  const auto* button = reader.fake.Find(5000);
  ASSERT_NE(button, nullptr);
  const int buttonTop = button->rect.top;
  const platform::Rect toolbar = reader.fake.ToolbarButton(CmdNext)->rect;

  // Up at the top stays at 0, PageDown moves one page, Down 16, End stops at maximum − page + 1,
  // PageDown there stays put, and Home returns to 0.
  const ScrollStep steps[] = {{Key::Up, 0}, {Key::PageDown, page}, {Key::Down, page + 16},
                              {Key::End, maximum - page + 1}, {Key::PageDown, maximum - page + 1},
                              {Key::Home, 0}};
  for (const ScrollStep& step : steps) {
    const int before = reader.fake.scrollBar.position;
    const size_t scrolls = reader.fake.scrolledBy.size();
    reader.Key(step.key);
    const int position = reader.fake.scrollBar.position;
    EXPECT_EQ(position, step.position);
    // The layout's top offset is always the negated scroll position.
    EXPECT_EQ(reader.reader->page().layout().frame().topOffset, -position);
    // Nothing moved, nothing scrolled.
    EXPECT_EQ(reader.fake.scrolledBy.size(), scrolls + (position != before ? 1 : 0));
    // The page's child controls move with it; the toolbar rect doesn't.
    EXPECT_EQ(reader.fake.Find(5000)->rect.top, buttonTop - position);
    EXPECT_EQ(reader.fake.ToolbarButton(CmdNext)->rect, toolbar);
  }
}

TEST(StartAgain, NoChangesNothingAndYesStartsAFreshBook) {
  ReaderHarness reader(kBook, SavedAt(10));
  ASSERT_TRUE(reader.Open());
  ASSERT_EQ(book::VariableValue(reader.reader->reading(), 0), 5);
  ASSERT_TRUE(book::RestartValid(reader.reader->reading(), 0));
  // The first start-again question gets No, the second Yes.
  reader.fake.answers = {false, true};

  reader.Command(CmdBeginning);
  EXPECT_EQ(reader.fake.messages.back().text, "Do you really want to start again?");
  EXPECT_EQ(reader.fake.messages.back().caption, "Beginning of Book");
  EXPECT_EQ(reader.navigation().currentParagraph(), 10);
  EXPECT_EQ(book::VariableValue(reader.reader->reading(), 0), 5);

  // Information first, so Yes is seen to reset from an aside page too.
  reader.Command(CmdInformation);
  reader.Command(CmdBeginning);
  EXPECT_EQ(reader.Header(),
            "paragraph 2 mode story returnParagraph 2 shellPage 0 toolbar Rtrn:off Prev:off Next:on");
  // Both variables' raw bytes are zeroed and restart 0 is invalid again.
  for (int v = 0; v < 2; ++v) EXPECT_EQ(book::RawValueBytes(reader.reader->reading(), v), 0) << v;
  EXPECT_FALSE(book::RestartValid(reader.reader->reading(), 0));
  EXPECT_FALSE(reader.reader->page().layout().drawing().layoutBold) << "the next page starts light";
}

TEST(Clicks, OneActionPerBuiltPage) {
  ReaderHarness reader(kBook, SavedAt(10));
  ASSERT_TRUE(reader.Open());
  const int on = reader.fake.Find(5000)->id;
  // The On button's own id is sent straight to OnCommand.
  reader.reader->OnCommand(on, 0);
  // On's target 10 leads to paragraph 11.
  EXPECT_EQ(reader.navigation().currentParagraph(), 11);
  // Eleven has no hotwords; its latch is clear until a click takes it.
  reader.Command(CmdPrev);  // no link: nothing
  reader.Command(CmdReturn);
  EXPECT_EQ(reader.navigation().currentParagraph(), 11);
  // None of these ids is answered by a page without hotwords, so all leave paragraph 11.
  for (int id : {514, 515, 516, 600, 3999}) {
    reader.Command(id);
    EXPECT_EQ(reader.navigation().currentParagraph(), 11) << id;
  }
}

// An id no hotword of the page answers takes the page all the same: until something
// rebuilds it, its buttons and boxes do nothing.
TEST(Clicks, TheFirstClickTakesThePageUntilTheNextRebuild) {
  ReaderHarness reader(kBook, SavedAt(10));
  ASSERT_TRUE(reader.Open());
  // 5007 matches no hotword of paragraph 10 but still takes the page's latch.
  reader.Command(5007);
  reader.Click("On");
  reader.fake.FindMutable(4000)->text = "cat";
  // OnEditKey still returns true for Enter even though the latch refuses the commit.
  EXPECT_TRUE(reader.reader->OnEditKey(4000, Key::Enter));
  EXPECT_EQ(reader.navigation().currentParagraph(), 10);
  reader.Command(CmdInformation);
  // Information then Return rebuild paragraph 10, which clears the latch.
  reader.Command(CmdReturn);
  reader.Click("On");
  EXPECT_EQ(reader.navigation().currentParagraph(), 11);
}

// The box is five characters long; only the three typed go to the answer check.
TEST(EditBox, EnterHandsOnExactlyTheTypedWord) {
  ReaderHarness reader(kBook, SavedAt(10));
  ASSERT_TRUE(reader.Open());
  const auto* box = reader.fake.Find(4000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->limit, 5) << "the longest answer";
  reader.fake.FindMutable(4000)->text = "cat";
  reader.reader->OnCommand(4000, 0x300);  // a change notice, not a commit
  EXPECT_EQ(reader.navigation().currentParagraph(), 10);
  // Enter commits cat, whose target 11 gives paragraph 12.
  EXPECT_TRUE(reader.reader->OnEditKey(4000, Key::Enter));
  EXPECT_EQ(reader.navigation().currentParagraph(), 12);
  EXPECT_FALSE(reader.reader->OnEditKey(5000, Key::Other)) << "other keys edit the text";
}

}  // namespace
}  // namespace qf::shell
