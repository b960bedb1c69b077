// Layout and painting on the fake platform. Unless a case says otherwise the client area
// is 300 x 400 (text between x 24 and the right limit 276, toolbar at 375, 357 pixels
// visible at once), every character is 10 pixels wide and 16 high, and the window's
// default font is 16 high with 8-pixel characters (tab stops every 16 pixels).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/display/page_harness.h"

namespace qf::test {
namespace {

using Lines = std::vector<std::string>;

struct DrawCase {
  const char* name;
  std::function<void(PageHarness&)> build;
  Lines draws;
  int clientWidth = 300;
  int charWidth = 10;
};


class DrawnPageTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawnPageTest, DrawsWhatTheCaseExpects) {
  const DrawCase& c = GetParam();
  PageHarness page(c.clientWidth);
  page.fake.charWidth = c.charWidth;
  page.Rebuild();
  c.build(page);
  page.Paint();
  EXPECT_EQ(Describe(page.fake.draws), c.draws);
  EXPECT_TRUE(page.fake.liveBitmaps.empty()) << "a bitmap loaded for drawing was not freed";
}

const std::string k25 = "aaaa aaaa aaaa aaaa aaaa ";  // five words, 250 pixels

// A text that fits waits in the line buffer: the line is drawn when something ends it,
// in the alignment then in force.
INSTANTIATE_TEST_SUITE_P(
    WaitingLine, DrawnPageTest,
    ::testing::Values(
        DrawCase{"UntilThePageEnds",
                 [](PageHarness& p) {
                   p.list.AppendText("Hi");
                   p.list.AppendAlignment(2);
                 },
                 {"text \"Hi\" 256,0..276,16"}},
        DrawCase{"UntilALineBreak",
                 [](PageHarness& p) {
                   p.list.AppendText("Hi");
                   p.list.AppendLineBreak();
                   p.list.AppendText("yo");
                 },
                 {"text \"Hi\" 24,0..276,16", "text \"yo\" 24,16..276,32"}},
        DrawCase{"UntilAPictureOnItsOwnLine",
                 [](PageHarness& p) {
                   p.list.AppendText("Hi");
                   p.OwnLinePicture({50, 50});
                   p.list.AppendText("yo");
                 },
                 {"text \"Hi\" 24,0..276,50", "bitmap 703 44,0", "text \"yo\" 24,50..276,66"}},
        DrawCase{"UntilAWrap",
                 [](PageHarness& p) {
                   p.list.AppendText("Hi");
                   p.list.AppendBoldOn();
                   p.list.AppendText(std::string(25, 'a'));
                 },
                 {"text \"Hi\" 24,0..276,16", "text \"" + std::string(25, 'a') + "\" 24,17..276,33 bold"}},
        DrawCase{"NotUntilATitle",
                 [](PageHarness& p) {
                   p.list.AppendText("Hi");
                   p.list.AppendTitle("T");
                 },
                 {"text \"T\" 0,0..300,16 centre top bold", "invert 0,0..300,16", "text \"Hi\" 24,16..276,32"}}),
    ParamName<DrawCase>);

// A long text opening a line draws its full lines at once, aligned between the margins;
// its last, partial line waits and is aligned on its own. A wrap advances by the line
// height + 1, a line break by the height only.
INSTANTIATE_TEST_SUITE_P(
    LongText, DrawnPageTest,
    ::testing::Values(
        DrawCase{"Left",
                 [](PageHarness& p) {
                   p.list.AppendText(k25 + k25 + "aaaa");
                   p.list.AppendLineBreak();
                   p.list.AppendText("X");
                 },
                 {"text \"" + k25 + "\" 24,0..276,16", "text \"" + k25 + "\" 24,17..276,33",
                  "text \"aaaa\" 24,34..276,50", "text \"X\" 24,50..276,66"}},
        DrawCase{"Centred",
                 [](PageHarness& p) {
                   p.list.AppendAlignment(1);
                   p.list.AppendText(k25 + k25 + "aaaa");
                   p.list.AppendLineBreak();
                   p.list.AppendText("X");
                 },
                 {"text \"" + k25 + "\" 24,0..276,16 centre", "text \"" + k25 + "\" 24,17..276,33 centre",
                  "text \"aaaa\" 118,34..276,50", "text \"X\" 133,50..276,66"}},
        DrawCase{"Right",
                 [](PageHarness& p) {
                   p.list.AppendAlignment(2);
                   p.list.AppendText(k25 + k25 + "aaaa");
                   p.list.AppendLineBreak();
                   p.list.AppendText("X");
                 },
                 {"text \"" + k25 + "\" 24,0..276,16 right", "text \"" + k25 + "\" 24,17..276,33 right",
                  "text \"aaaa\" 236,34..276,50", "text \"X\" 266,50..276,66"}}),
    ParamName<DrawCase>);

// Titles are centred over the whole window, bold, at the top of their band; what does
// not fit is left out.
INSTANTIATE_TEST_SUITE_P(
    Title, DrawnPageTest,
    ::testing::Values(DrawCase{"FitsWhole", [](PageHarness& p) { p.list.AppendTitle("Glimmerdeep"); },
                               {"text \"Glimmerdeep\" 0,0..300,16 centre top bold", "invert 0,0..300,16"}},
                      DrawCase{"CutAfterTheLastWordThatFits",
                               [](PageHarness& p) { p.list.AppendTitle("Glimmer deep and the fire demon's test"); },
                               {"text \"Glimmer deep and the fire \" 0,0..300,16 centre top bold",
                                "invert 0,0..300,16"}}),
    ParamName<DrawCase>);

// A word too wide for any line is broken between letters and the pass ends.
INSTANTIATE_TEST_SUITE_P(
    OverlongWord, DrawnPageTest,
    ::testing::Values(
        DrawCase{"AloneInItsText", [](PageHarness& p) { p.list.AppendText(std::string(40, 'a')); },
                 {"text \"" + std::string(25, 'a') + "\" 24,0..276,16",
                  "text \"" + std::string(15, 'a') + "\" 24,17..276,33"}},
        DrawCase{"AfterAShortWord", [](PageHarness& p) { p.list.AppendText("ab " + std::string(30, 'a')); },
                 {"text \"ab \" 24,0..276,16", "text \"" + std::string(25, 'a') + "\" 24,17..276,33",
                  "text \"aaaaa\" 24,34..276,50"}},
        DrawCase{"InAWindowNarrowerThanItsMargins",
                 [](PageHarness& p) { p.list.AppendText("abc"); },
                 {"text \"a\" 24,0..16,16", "text \"b\" 24,17..16,33", "text \"c\" 24,34..16,50"},
                 40}),
    ParamName<DrawCase>);

// More than ten items, or 200 bytes of text, on one line.
INSTANTIATE_TEST_SUITE_P(
    LineStores, DrawnPageTest,
    ::testing::Values(
        DrawCase{"RowOfNinePicturesWithBlanksStaysOnOneLine",
                 [](PageHarness& p) {
                   for (int k = 0; k < 9; ++k) {
                     if (k > 0) p.list.AppendText(" ");
                     p.InLinePicture(720, {16, 16});
                   }
                 },
                 [] {
                   Lines row;  // a picture every 26 pixels, a 10-pixel blank after each but the last
                   for (int x = 24; x <= 232; x += 26) {
                     if (x > 24) row.push_back("text \" \" " + std::to_string(x - 10) + ",0..276,16");
                     row.push_back("bitmap 720 " + std::to_string(x) + ",0");
                   }
                   return row;
                 }()},
        DrawCase{"TextTooLongForTheRestOfTheStoreOpensTheNextLine",
                 [](PageHarness& p) {
                   p.list.AppendText(std::string(300, 'a'));
                   p.list.AppendBoldOn();
                   p.list.AppendText(std::string(300, 'b'));
                 },
                 {"text \"" + std::string(300, 'a') + "\" 24,0..676,16",
                  "text \"" + std::string(300, 'b') + "\" 24,17..676,33 bold"},
                 700, 1},
        DrawCase{"TextLongerThanTheWholeStoreFillsALine",
                 [](PageHarness& p) { p.list.AppendText(std::string(600, 'c')); },
                 {"text \"" + std::string(511, 'c') + "\" 24,0..676,16",
                  "text \"" + std::string(89, 'c') + "\" 24,17..676,33"},
                 700, 1}),
    ParamName<DrawCase>);

// A bitmap that cannot be read takes the whole line and no height: an empty line.
INSTANTIATE_TEST_SUITE_P(
    MissingBitmap, DrawnPageTest,
    ::testing::Values(DrawCase{"InLine",
                               [](PageHarness& p) {
                                 p.list.AppendText("ab");
                                 p.list.AppendPictureResource(kMissingResource);
                                 p.list.AppendText("cd");
                               },
                               {"text \"ab\" 24,0..276,16", "text \"cd\" 24,33..276,49"}},
                      DrawCase{"OnItsOwnLine",
                               [](PageHarness& p) {
                                 p.list.AppendPicture(*p.book, kPictureMissing, false);
                                 p.list.AppendText("X");
                               },
                               {"text \"X\" 24,16..276,32"}}),
    ParamName<DrawCase>);

TEST(LineStoresTest, AFullLineBufferEndsTheLineEarly) {
  PageHarness page;
  page.Rebuild();
  for (int k = 0; k < 70; ++k) page.InLinePicture(721, {2, 2});
  page.Paint();
  ASSERT_EQ(page.fake.draws.size(), 70u);
  EXPECT_EQ(Describe(page.fake.draws[63]), "bitmap 721 150,0");
  EXPECT_EQ(Describe(page.fake.draws[64]), "bitmap 721 24,17");
  EXPECT_EQ(Describe(page.fake.draws[69]), "bitmap 721 34,17");
}

struct TabCase {
  int averageCharWidth;
  int lettersBefore;  // 8 pixels each
  int tabs;
  int pictureX;       // where an in-line picture after the tabs lands
};

class TabTest : public ::testing::TestWithParam<TabCase> {};

// A client area 312 wide: the right limit is 288.
TEST_P(TabTest, AdvancesToTheNextStopUnlessItWouldReachTheRightLimit) {
  const TabCase& c = GetParam();
  PageHarness page(312);
  page.fake.charWidth = 8;
  page.fake.defaultFont.averageCharWidth = c.averageCharWidth;
  page.Rebuild();
  if (c.lettersBefore > 0) page.list.AppendText(std::string(size_t(c.lettersBefore), 'a'));
  for (int t = 0; t < c.tabs; ++t) page.list.AppendTab();
  page.InLinePicture(720, {4, 4});
  page.Paint();
  ASSERT_FALSE(page.fake.draws.empty());
  EXPECT_EQ(Describe(page.fake.draws.back()), "bitmap 720 " + std::to_string(c.pictureX) + ",0");
}

INSTANTIATE_TEST_SUITE_P(Stops, TabTest,
                         ::testing::Values(TabCase{8, 0, 1, 32},    // 24 -> 32
                                           TabCase{8, 0, 2, 48},    // 24 -> 32 -> 48
                                           TabCase{8, 1, 1, 48},    // at a stop: a full step
                                           TabCase{8, 30, 1, 272},  // 264 -> 272
                                           TabCase{8, 31, 1, 272},  // 272 -> 288 would reach the limit
                                           TabCase{0, 0, 1, 24}));  // no metrics, no tab stops

struct BreakCase {
  const char* name;
  std::function<void(PageHarness&)> line;
  bool paragraph;
  int nextY;
};

class BreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakTest, NextLineStartsBelowTheEndedOne) {
  const BreakCase& c = GetParam();
  PageHarness page;
  page.Rebuild();
  c.line(page);
  if (c.paragraph) {
    page.list.AppendParagraphBreak();
  } else {
    page.list.AppendLineBreak();
  }
  page.list.AppendText("X");
  page.Paint();
  EXPECT_EQ(Describe(page.fake.draws.back()),
            "text \"X\" 24," + std::to_string(c.nextY) + "..276," + std::to_string(c.nextY + 16));
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, BreakTest,
    ::testing::Values(BreakCase{"ParagraphAfterPicture", [](PageHarness& p) { p.InLinePicture(720, {50, 50}); },
                                true, 100},
                      BreakCase{"LineAfterPicture", [](PageHarness& p) { p.InLinePicture(720, {50, 50}); }, false,
                                50},
                      BreakCase{"ParagraphAfterText", [](PageHarness& p) { p.list.AppendText("a"); }, true, 32},
                      BreakCase{"ParagraphOnAnEmptyLine", [](PageHarness&) {}, true, 32}),
    ParamName<BreakCase>);

struct InLinePictureCase {
  int lettersBefore;  // 10 pixels each
  int width;
  const char* lands;
};

class InLinePictureTest : public ::testing::TestWithParam<InLinePictureCase> {};

TEST_P(InLinePictureTest, StartsANewLineWhenItDoesNotFitUnlessAtTheMargin) {
  const InLinePictureCase& c = GetParam();
  PageHarness page;
  page.fake.charWidth = 10;
  page.Rebuild();
  if (c.lettersBefore > 0) page.list.AppendText(std::string(size_t(c.lettersBefore), 'a'));
  page.InLinePicture(720, {c.width, 10});
  page.Paint();
  EXPECT_EQ(Describe(page.fake.draws.back()), std::string("bitmap 720 ") + c.lands);
}

INSTANTIATE_TEST_SUITE_P(Widths, InLinePictureTest,
                         ::testing::Values(InLinePictureCase{20, 52, "224,0"},  // exactly the rest of the line
                                           InLinePictureCase{20, 53, "24,16"},
                                           InLinePictureCase{20, 60, "24,16"},
                                           InLinePictureCase{0, 300, "24,0"}));  // wider than any line

// A 60-pixel text button and 100 pixels of text: the gap after the button is not
// counted when the line is aligned.
TEST(AlignedControlLineTest, CentredAndRightAlignedLinesStartWhereTheWidthsSay) {
  for (const auto& [alignment, start] : {std::pair{1, 58}, std::pair{2, 116}}) {
    PageHarness page;
    page.fake.charWidth = 4;
    page.Rebuild();
    page.list.AppendAlignment(alignment);
    page.controls->AddHotwordButton("cccccccccccc");
    page.list.AppendText(std::string(25, 'a'));
    page.Paint();
    const FakePlatform::Control* button = page.fake.Find(5000);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect, (platform::Rect{start, 0, start + 60, 20})) << "alignment " << alignment;
    EXPECT_EQ(Describe(page.fake.TextDraws().back()),
              "text \"" + std::string(25, 'a') + "\" " + std::to_string(start + 62) + ",0..276,20");
  }
}

struct ScrollCase {
  int clientHeight;
  int contentHeight;  // one picture on its own line, or nothing
  int scrollMax;
  bool enabled;
};

class ScrollRangeTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollRangeTest, CoversTheContentInWholePages) {
  const ScrollCase& c = GetParam();
  PageHarness page(300, c.clientHeight);
  page.Rebuild();
  if (c.contentHeight > 0) page.OwnLinePicture({10, c.contentHeight});
  page.Paint();
  EXPECT_EQ(page.page.layout().scrollMax(), c.scrollMax);
  EXPECT_EQ(page.fake.scrollBar.maximum, c.scrollMax);
  EXPECT_EQ(page.fake.scrollBar.page, c.clientHeight - 43);
  EXPECT_EQ(page.fake.scrollBar.enabled, c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Heights, ScrollRangeTest,
                         ::testing::Values(ScrollCase{400, 0, 356, false},
                                           ScrollCase{400, 357, 356, false},  // exactly one page
                                           ScrollCase{400, 358, 714, true},
                                           ScrollCase{400, 1071, 1071, true},  // exactly three pages
                                           ScrollCase{400, 1072, 1428, true},
                                           ScrollCase{43, 50, 50, true}));  // no room at all: no division by 0

// Setting the bar puts it back at the top, so it is set only when the page's height or
// the visible height changed since it was last set, and after every page build.
TEST(ScrollMemoTest, TheBarIsSetOnlyWhenAHeightChangedOrANewPageWasBuilt) {
  PageHarness page;
  page.Rebuild();
  page.OwnLinePicture({10, 500});
  page.Paint();
  ASSERT_EQ(page.fake.scrollBar.sets, 1);
  page.Paint();
  EXPECT_EQ(page.fake.scrollBar.sets, 1) << "repainted unchanged";
  page.Resize(300, 500);
  page.Paint();
  EXPECT_EQ(page.fake.scrollBar.sets, 2) << "another visible height";
  page.Rebuild();
  page.OwnLinePicture({10, 500});
  page.Paint();
  EXPECT_EQ(page.fake.scrollBar.sets, 3) << "a new page as tall as the last";
}

// An empty page has height 0: it must not pass for "unchanged" and keep the long page's range.
TEST(ScrollMemoTest, AnEmptyPageAfterALongOneStillSetsTheBar) {
  PageHarness page;
  page.Rebuild();
  page.OwnLinePicture({10, 2000});
  page.Paint();
  ASSERT_GT(page.fake.scrollBar.maximum, 357);
  page.Rebuild();
  page.Paint();
  EXPECT_EQ(page.fake.scrollBar.sets, 2);
  EXPECT_EQ(page.fake.scrollBar.maximum, 356) << "one page, nothing to scroll";
}

struct ToolbarEdgeCase {
  int above;  // height of the picture above the 24-pixel edit box
  bool shown;
};

class ToolbarEdgeTest : public ::testing::TestWithParam<ToolbarEdgeCase> {};

// The toolbar's top edge is at 375.
TEST_P(ToolbarEdgeTest, AControlIsHiddenOnceItsBottomReachesTheToolbar) {
  const ToolbarEdgeCase& c = GetParam();
  PageHarness page;
  page.Rebuild();
  page.OwnLinePicture({10, c.above});
  page.controls->AddEditBox(3);
  page.Paint();
  const FakePlatform::Control* box = page.fake.Find(4000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->rect.top, c.above);
  EXPECT_EQ(box->visible, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Edges, ToolbarEdgeTest,
                         ::testing::Values(ToolbarEdgeCase{350, true}, ToolbarEdgeCase{351, false},
                                           ToolbarEdgeCase{400, false}));

struct PaintCountCase {
  const char* name;
  bool withControl;
  int scrollBy;      // pixels scrolled between the two paints
  int resizeTo;      // client height for the second paint; 0 to keep it
  int firstPasses;   // the paint right after the page was built
  int secondPasses;
};

class PaintCountTest : public ::testing::TestWithParam<PaintCountCase> {};

// Only the last pass of a paint draws; the ones before it that moved new controls only
// measure. A pass that drew and then found the window changed is drawn again.
TEST_P(PaintCountTest, PaintsAgainOnlyWhenControlsMovedOrTheScrollWasReset) {
  const PaintCountCase& c = GetParam();
  PageHarness page;
  page.Rebuild();
  page.list.AppendText("Treasure");
  page.OwnLinePicture({10, 600});
  if (c.withControl) page.controls->AddHotwordButton("Go");
  EXPECT_EQ(page.Paint(), c.firstPasses);
  EXPECT_EQ(page.drawnPasses, 1) << "a new page is drawn once";
  ASSERT_FALSE(page.fake.TextDraws().empty());
  EXPECT_EQ(page.fake.TextDraws().front().text, "Treasure");

  // Scrolling moves the window contents and the controls, but not the records.
  page.page.layout().ScrollBy(-c.scrollBy);
  for (FakePlatform::Control& control : page.fake.controls) {
    control.rect.top -= c.scrollBy;
    control.rect.bottom -= c.scrollBy;
  }
  if (c.resizeTo > 0) page.Resize(300, c.resizeTo);
  EXPECT_EQ(page.Paint(), c.secondPasses);
  EXPECT_EQ(page.drawnPasses, c.secondPasses) << "a page already placed draws at every pass";
  if (c.resizeTo > 0) {
    EXPECT_EQ(page.page.layout().frame().topOffset, 0) << "a resize returns the page to its top";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PaintCountTest,
    ::testing::Values(PaintCountCase{"NewPageWithControls", true, 0, 0, 2, 1},
                      PaintCountCase{"NewPageWithoutControls", false, 0, 0, 1, 1},
                      PaintCountCase{"ScrolledWithControls", true, 16, 0, 2, 2},
                      PaintCountCase{"ScrolledWithoutControls", false, 16, 0, 1, 1},
                      PaintCountCase{"ResizedWhileScrolled", false, 16, 500, 1, 2},
                      PaintCountCase{"ResizedAtTheTop", false, 0, 500, 1, 1}),
    ParamName<PaintCountCase>);

TEST(TitleTest, IsInvertedOnlyWhileThePageIsAtItsTop) {
  PageHarness page;
  page.Rebuild();
  page.list.AppendTitle("Glimmerdeep");
  page.Paint();
  EXPECT_EQ(Describe(page.fake.draws),
            (Lines{"text \"Glimmerdeep\" 0,0..300,16 centre top bold", "invert 0,0..300,16"}));
  page.page.layout().ScrollBy(-10);
  page.Paint();
  EXPECT_EQ(Describe(page.fake.draws), (Lines{"text \"Glimmerdeep\" 0,-10..300,6 centre top bold"}));
}

TEST(DrawingStateTest, AlignmentAndBoldCarryOverToTheNextPaintAndTheNextPage) {
  PageHarness page;
  page.fake.charWidth = 10;
  page.Rebuild();
  page.list.AppendText("x");
  page.list.AppendAlignment(2);
  page.list.AppendBoldOn();
  page.Paint();
  EXPECT_EQ(Describe(page.fake.draws), (Lines{"text \"x\" 266,0..276,16"}));
  page.Paint();
  EXPECT_EQ(Describe(page.fake.draws), (Lines{"text \"x\" 266,0..276,16 bold"}));

  page.Rebuild();
  page.list.AppendText("y");
  page.Paint();
  EXPECT_EQ(Describe(page.fake.draws), (Lines{"text \"y\" 266,0..276,16 bold"}));
}

// A new page with a control is placed by a pass that only measures, and drawn as the
// pass after it lays it out: in the alignment and face the placing pass ended in. That
// pass's own drawing, which began in the last page's, would show something else.
TEST(DrawingStateTest, ANewPageWithAControlIsDrawnInTheStateItsPlacingPassLeft) {
  PageHarness page;
  page.fake.charWidth = 10;
  page.Rebuild();
  page.list.AppendText("x");
  page.list.AppendAlignment(2);
  page.list.AppendBoldOn();
  page.controls->AddHotwordButton("Go");
  EXPECT_EQ(page.Paint(), 2);
  EXPECT_EQ(page.drawnPasses, 1);
  ASSERT_FALSE(page.fake.TextDraws().empty());
  EXPECT_EQ(Describe(page.fake.TextDraws().front()), "text \"x\" 234,0..276,20 bold");

  // The same page once more: it began and ended in one state, and is drawn as kept.
  page.Rebuild();
  page.list.AppendText("x");
  page.controls->AddHotwordButton("Go");
  page.Paint();
  ASSERT_FALSE(page.fake.TextDraws().empty());
  EXPECT_EQ(Describe(page.fake.TextDraws().front()), "text \"x\" 234,0..276,20 bold");
}

// A 16-bit copy of a control's y never matches a y beyond 32,767: every pass would move
// the control again and ask for yet another pass.
TEST(TallPageTest, AControlFarDownSettlesAfterOneMove) {
  PageHarness page;
  page.Rebuild();
  for (int k = 0; k < 100; ++k) page.OwnLinePicture({10, 400});
  page.controls->AddHotwordButton("Onwards");
  EXPECT_EQ(page.Paint(), 2);
  const FakePlatform::Control* button = page.fake.Find(5000);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->rect.top, 40000);
  EXPECT_FALSE(button->visible);
}

TEST(NestedPaintTest, AWindowThatNeverSettlesStillGetsItsPaintDone) {
  PageHarness page;
  page.fake.charWidth = 10;
  page.Rebuild();
  page.list.AppendText("aaaa aaaa aaaa aaaa aaaa aaaa ");
  page.controls->AddHotwordButton("Onwards");
  page.Paint();
  // Each pass sees another width, so the button always has to move.
  bool narrow = false;
  page.fake.onErase = [&] {
    narrow = !narrow;
    page.page.layout().SetFrame({0, 0, narrow ? 200 : 300, 375}, 357);
  };
  EXPECT_EQ(page.Paint(), 3);
}

}  // namespace
}  // namespace qf::test
