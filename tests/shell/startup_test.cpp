// Start-up and shutdown: the window and fonts from the screen, where the reading resumes,
// and the state file written once, at exit.
#include <gtest/gtest.h>

#include "book/state_block.h"
#include "shell/window_size.h"
#include "tests/support/reader_harness.h"

namespace qf::shell {
namespace {

using test::ReaderHarness;
using test::SavedAt;

// Continue targets 242 and the story goes on at 243, one past the markup's number; paragraph 6 is
// what Information shows.
const std::map<std::string, std::string> kBook = {
    {"paragraphs/2.qf", "Opening <M \"Continue\" 242> <n 242>"},
    {"paragraphs/6.qf", "Status <M \"Look\" 12>"},
    {"paragraphs/13.qf", "A description"},
    {"paragraphs/243.qf", "The story goes on <m \"back\" 1>"},
};

struct ScreenCase {
  int screenHeight;
  int width, height;
  int fontHeight;  // as requested of the front end, at 96 pixels per inch
};

class ScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenTest, WindowAndFontsFollowTheScreenHeight) {
  const ScreenCase& c = GetParam();
  // The third harness argument is the screen height; there is no state file.
  ReaderHarness reader(kBook, {}, c.screenHeight);
  ASSERT_TRUE(reader.Open());
  const WindowPlan plan = reader.reader->Plan();
  EXPECT_EQ(plan.caption, "");  // the fixture book has no title
  // The window sits 20 in from the left at the top; a 600 screen gives 414 by 552, one more each
  // way than 599's 413 by 551.
  EXPECT_EQ(plan.frame, (platform::Rect{20, 0, 20 + c.width, c.height}));
  // The font height steps from -13 to -21 at a screen height of 600.
  EXPECT_EQ(reader.fake.pageFontHeight, c.fontHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTest,
                         ::testing::Values(ScreenCase{300, 240, 320, -13}, ScreenCase{599, 413, 551, -13},
                                           ScreenCase{600, 414, 552, -21}, ScreenCase{768, 529, 706, -21},
                                           ScreenCase{1080, 744, 993, -21}));

TEST(PageFontHeight, RoundsThePointsAtTheScreensPixelsPerInch) {
  // Points times pixels per inch over 72, rounded and negated: 16 × 96 / 72 = 21.33 gives -21, 10
  // gives 13.33 and -13, 16 × 120 / 72 = 26.67 gives -27.
  EXPECT_EQ(PageFontHeight(96, 16.0f), -21);
  EXPECT_EQ(PageFontHeight(96, 10.0f), -13);
  EXPECT_EQ(PageFontHeight(120, 16.0f), -27);
}

struct ResumeCase {
  const char* name;
  std::optional<std::vector<uint8_t>> state;
  int16_t paragraph;
  int32_t shellPage;
};

class ResumeTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeTest, OpensOnTheSavedParagraphOrTheSplash) {
  const ResumeCase& c = GetParam();
  ReaderHarness reader(kBook, c.state);
  ASSERT_TRUE(reader.Open());
  // A saved paragraph other than 2 resumes directly; a saved 2 or no file starts the splash at
  // paragraph 2.
  EXPECT_EQ(reader.navigation().currentParagraph(), c.paragraph);
  EXPECT_TRUE(reader.navigation().storyMode());
  // The splash's first page has been built: the next step waits.
  EXPECT_EQ(reader.navigation().shellPage(), c.shellPage);
}

INSTANTIATE_TEST_SUITE_P(
    StateFiles, ResumeTest,
    ::testing::Values(ResumeCase{"Story", SavedAt(243), 243, NoShellPage},
                      ResumeCase{"Opening", SavedAt(2), 2, TitleSplash},
                      ResumeCase{"NoFile", std::nullopt, 2, TitleSplash}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Shutdown, SavesTheStoryParagraphOnceAtExitEvenFromAnAsidePage) {
  ReaderHarness reader(kBook, SavedAt(243));
  ASSERT_TRUE(reader.Open());
  // Information makes the aside paragraph 6 current before exit.
  reader.Command(CmdInformation);
  ASSERT_EQ(reader.navigation().currentParagraph(), 6);
  EXPECT_EQ(reader.file.writes, 0) << "nothing is written before exit";
  // Exit only asks the window to close; Finish does the writing.
  reader.Command(CmdExit);
  EXPECT_EQ(reader.fake.closeRequests, 1);
  EXPECT_EQ(reader.reader->Finish(), 0);
  EXPECT_EQ(reader.file.writes, 1);
  // The saved paragraph is the story's 243, not the aside 6.
  EXPECT_EQ(book::ConstBytes(reader.file.contents).I16(0), 243);
  EXPECT_FALSE(reader.file.open);
}

TEST(Startup, AHeldStateFileEndsTheRunWithTheReaderTold) {
  ReaderHarness reader(kBook, SavedAt(243));
  // The fake file refuses to open.
  reader.file.refuse = true;
  EXPECT_FALSE(reader.Open());
  ASSERT_EQ(reader.fake.messages.size(), 1u);
  EXPECT_EQ(reader.fake.messages[0].text, "I cannot the book?");
  EXPECT_EQ(reader.fake.messages[0].caption, "");
  // Nothing is written when the file could not be opened.
  EXPECT_EQ(reader.file.writes, 0);
}

// From a first start to exit through the calls a front end makes; the file then holds the
// story paragraph, the marker, the sound setting, the variables and the restart point.
TEST(Session, AShortReadingEndsWithTheStateFileAsTheBookLeftIt) {
  // restarts.txt makes 242 restart point 0; paragraph 243 sets Gold to 258, gives Flag and sets it
  // to Yes before <s *0>, and 244 then sets Gold to 7.
  ReaderHarness reader({{"variables.txt", "0 number \"Gold\" 300\n1 text \"Flag\" \"No\" \"Yes\"\n"},
                        {"restarts.txt", "0 242 \"\"\n"},
                        {"paragraphs/2.qf", "Opening <M \"Continue\" 242>"},
                        {"paragraphs/6.qf", "Status"},
                        {"paragraphs/243.qf", "<R %0 258> <N %1> <R %1 1> <s *0> The story <M \"On\" 243>"},
                        {"paragraphs/244.qf", "<R %0 7> Later"}});
  ASSERT_TRUE(reader.Open());
  EXPECT_TRUE(reader.fake.FireTimer(kSplashTimer));
  EXPECT_TRUE(reader.fake.FireTimer(kSplashTimer));
  reader.Command(CmdNext);  // from the About page into the book
  // Continue enters 243; On, targeting 243, enters 244.
  reader.Click("Continue");
  reader.Click("On");
  // An aside just before exit must not change the saved paragraph 244.
  reader.Command(CmdInformation);
  reader.Command(CmdExit);
  ASSERT_EQ(reader.fake.closeRequests, 1);
  // The destroy notice comes before Finish, which returns 0.
  reader.reader->OnDestroy();
  EXPECT_EQ(reader.reader->Finish(), 0);

  ASSERT_EQ(reader.file.contents.size(), size_t(book::StateBlock::kSize));
  const book::ConstBytes saved(reader.file.contents);
  EXPECT_EQ(saved.I16(book::StateBlock::kParagraph), 244);
  EXPECT_EQ(saved.U8(book::StateBlock::kSoundOn), 1) << "a new file starts with sound on";
  EXPECT_EQ(saved.U32(book::StateBlock::kMarker), book::StateBlock::kMarkerValue);
  // Slot 0 holds Gold's number at offset 6; slot 1 starts 20 bytes on, with its possession byte at
  // 6 and its text index at 7.
  EXPECT_EQ(saved.I16(book::StateBlock::kVariableSlots + 6), 7) << "Gold";
  EXPECT_EQ(saved.U8(book::StateBlock::kVariableSlots + 20 + 6), 1) << "Flag possessed";
  EXPECT_EQ(saved.U8(book::StateBlock::kVariableSlots + 20 + 7), 1) << "Flag = Yes";
  EXPECT_EQ(saved.U8(book::StateBlock::kRestartFlags), 1);
  EXPECT_EQ(saved.I16(book::StateBlock::kRestartParagraphs), 242);
  // The restart keeps Gold as 258, its value when <s *0> ran, not the later 7.
  EXPECT_EQ(saved.I16(book::StateBlock::kRestartValues), 258) << "Gold as the point saw it";
  EXPECT_EQ(reader.file.writes, 1);
}

}  // namespace
}  // namespace qf::shell
