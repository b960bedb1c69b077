// Page controls on the fake platform: every character 8 pixels wide and 16 high, the
// window's default font 16 high with 8-pixel characters, a 300 x 400 client area.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/display/page_harness.h"

namespace qf::test {
namespace {

using display::kEditCommit;
using Kind = FakePlatform::ControlKind;

// ids collects every id returned, across all pages, in the order asked for.
struct IdCase {
  const char* steps;  // H hotword button, P hotword picture button, E edit box, B button 513, | next page
  std::vector<int> ids;
};

class ControlIdTest : public ::testing::TestWithParam<IdCase> {};

// Hotword text and picture buttons share one set of rows numbered from 5000, and edit boxes are
// numbered from 4000. Button 513 takes a row, so a later hotword button gets 5001. Ids restart at
// every page.
TEST_P(ControlIdTest, IdsFollowTheRowsAndRestartOnEveryPage) {
  PageHarness page;
  page.Rebuild();
  std::vector<int> ids, onThisPage;
  // Keeps every id, plus those of the current page, for the check that they still name live
  // controls.
  const auto take = [&](int id) {
    ids.push_back(id);
    onThisPage.push_back(id);
  };
  for (const char* step = GetParam().steps; *step; ++step) {
    switch (*step) {
      case 'H': take(page.controls->AddHotwordButton("Go")); break;
      case 'P': take(page.controls->AddHotwordPictureButton(kPicture50)); break;
      case 'E': take(page.controls->AddEditBox(4)); break;
      case 'B': page.controls->AddButton("INSTRUCTIONS", 513); break;
      case '|':
        // Paints the page on screen before the rebuild starts the next one.
        page.Paint();
        page.Rebuild();
        onThisPage.clear();
        break;
    }
  }
  EXPECT_EQ(ids, GetParam().ids);
  // Every id of the page on screen names one of its live controls.
  for (int id : onThisPage) EXPECT_NE(page.fake.Find(id), nullptr) << id;
}

// "EHEP" shows that edit boxes and buttons count apart, and that a picture button takes the next
// button row.
INSTANTIATE_TEST_SUITE_P(Pages, ControlIdTest,
                         ::testing::Values(IdCase{"HHH|H", {5000, 5001, 5002, 5000}},
                                           IdCase{"BH", {5001}},
                                           IdCase{"EHEP", {4000, 5000, 4001, 5001}},
                                           IdCase{"EE|E", {4000, 4001, 4000}}));

// 250 letters are cut to 199. Width is 199 × 8 = 1592 measured pixels plus a 12-pixel margin,
// giving 1604.
TEST(ButtonCaptionTest, IsCutTo199CharactersAndSizedForThem) {
  PageHarness page;
  page.Rebuild();
  const std::string caption(250, 'x');
  page.controls->AddButton(caption, 513);
  page.controls->AddHotwordButton(caption);
  for (int row : {0, 1}) {
    const display::ButtonRecord* record = page.tables.buttons.Row(row);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->length, 199);
    EXPECT_EQ(std::string(record->caption.data()), caption.substr(0, 199));
    EXPECT_EQ(record->width, 199 * 8 + 12);
  }
  // The system draws a push button's caption. An owner-drawn button's window text is not
  // drawn, but a screen reader says it, so it is the caption too.
  EXPECT_EQ(page.fake.Find(513)->text, caption.substr(0, 199));
  // Button 513 is left for the system to draw, while hotword 5001, from row 1, is owner-drawn.
  EXPECT_EQ(page.fake.Find(513)->kind, Kind::PushButton);
  EXPECT_EQ(page.fake.Find(5001)->text, caption.substr(0, 199));
  EXPECT_EQ(page.fake.Find(5001)->kind, Kind::TextButton);
}

// A value past its table (a damaged state file) names no text: a view of no characters
// with nothing behind it, which every kind of button must take as the empty caption.
TEST(ButtonCaptionTest, ACaptionOfNothingIsTheEmptyText) {
  // An empty view gives length 0 and a NUL first byte in every row: button 513 in row 0, the
  // hotword in row 1 and check box 518 in row 2.
  PageHarness page;
  page.Rebuild();
  page.controls->AddButton(std::string_view(), 513);
  page.controls->AddHotwordButton(std::string_view());
  page.controls->AddCheckBox(std::string_view(), 518, {100, 20}, false);
  for (int row : {0, 1, 2}) {
    const display::ButtonRecord* record = page.tables.buttons.Row(row);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->length, 0);
    EXPECT_EQ(record->caption[0], '\0');
  }
}

struct ButtonSizeCase {
  int letters;
  int charWidth;
  int textHeight;
  int width;
  int height;
};

class ButtonSizeTest : public ::testing::TestWithParam<ButtonSizeCase> {};

// Width is the larger of the measured caption and 3 pixels a letter, plus 12. Ten letters at 2
// pixels measure 20 but get 30, so 42. Height is text height plus 4: 16 gives 20 and 30 gives 34.
TEST_P(ButtonSizeTest, IsTheCaptionWidenedToThreePixelsALetterPlusAMargin) {
  const ButtonSizeCase& c = GetParam();
  PageHarness page;
  page.fake.charWidth = c.charWidth;
  page.fake.textHeight = c.textHeight;
  page.Rebuild();
  page.controls->AddHotwordButton(std::string(size_t(c.letters), 'a'));
  const FakePlatform::Control* button = page.fake.Find(5000);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->rect.width(), c.width);
  EXPECT_EQ(button->rect.height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Captions, ButtonSizeTest,
                         ::testing::Values(ButtonSizeCase{10, 2, 16, 42, 20},  // 20 pixels measured, 30 given
                                           ButtonSizeCase{10, 8, 16, 92, 20},
                                           ButtonSizeCase{0, 8, 16, 12, 20},
                                           ButtonSizeCase{3, 8, 30, 36, 34}));

struct MeasuringFontCase {
  bool buildBold;
  int id;
  int width;  // "abcd": 8 pixels a letter in the light font, 16 in the bold one
};

class MeasuringFontTest : public ::testing::TestWithParam<MeasuringFontCase> {};

// "abcd" at 8 pixels a letter is 32 + 12 = 44. In bold it is 64 + 12 = 76.
TEST_P(MeasuringFontTest, CaptionsAreMeasuredInTheFontTheyAreDrawnIn) {
  const MeasuringFontCase& c = GetParam();
  PageHarness page;
  page.fake.boldCharWidth = 16;
  page.Rebuild();
  // Bold switched on in the list before the button is added makes the caption be measured in the
  // bold font.
  if (c.buildBold) page.list.AppendBoldOn();
  page.controls->AddButton("abcd", c.id);
  EXPECT_EQ(page.fake.Find(c.id)->rect.width(), c.width);
}

INSTANTIATE_TEST_SUITE_P(Fonts, MeasuringFontTest,
                         ::testing::Values(MeasuringFontCase{false, 5000, 44}, MeasuringFontCase{true, 5000, 76},
                                           MeasuringFontCase{false, 513, 76}));  // the system's bold button face

struct EditBoxSizeCase {
  int chars;
  int averageCharWidth;
  int lineHeight;
  int width;
  int height;
  int limit;
};

class EditBoxSizeTest : public ::testing::TestWithParam<EditBoxSizeCase> {};

// Width is 2 × average width × characters + 2, so 10 × 7 × 2 + 2 = 142, capped at the 300-pixel
// window. Height is one and a half lines, rounded down. A negative count behaves like 0, and the
// limit and the row length both equal the count.
TEST_P(EditBoxSizeTest, IsTwoAverageCharactersALetterAndALineAndAHalfHigh) {
  const EditBoxSizeCase& c = GetParam();
  PageHarness page;
  page.fake.defaultFont = {c.lineHeight, c.averageCharWidth};
  page.Rebuild();
  EXPECT_EQ(page.controls->AddEditBox(c.chars), 4000);
  const FakePlatform::Control* box = page.fake.Find(4000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->rect.width(), c.width);
  EXPECT_EQ(box->rect.height(), c.height);
  EXPECT_EQ(box->limit, c.limit);
  EXPECT_EQ(page.tables.editBoxes.Row(0)->length, c.limit);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditBoxSizeTest,
                         ::testing::Values(EditBoxSizeCase{10, 7, 16, 142, 24, 10},
                                           EditBoxSizeCase{10, 7, 17, 142, 25, 10},    // 25.5 cut to 25
                                           EditBoxSizeCase{100, 7, 16, 300, 24, 100},  // no wider than the window
                                           EditBoxSizeCase{0, 7, 16, 2, 24, 0},
                                           EditBoxSizeCase{-5, 7, 16, 2, 24, 0}));

// Before any paint, each control stands one pixel below the previous one at x 0. "Go" is 2 × 8 +
// 12 = 28 wide and 20 high, and a three-letter edit box is 3 × 2 × 8 + 2 = 50 wide and 24 high.
TEST(ProvisionalPlaceTest, NewControlsStandOneBelowTheOtherUntilTheFirstPaintPlacesThem) {
  PageHarness page;
  page.Rebuild();
  page.controls->AddHotwordButton("Go");                // 28 x 20
  page.controls->AddEditBox(3);                         // 50 x 24
  page.controls->AddHotwordPictureButton(kPicture50);   // 50 x 50
  const auto at = [&](int id) { return std::pair{page.fake.Find(id)->rect, page.fake.Find(id)->visible}; };
  EXPECT_EQ(at(5000), std::pair(platform::Rect{0, 0, 28, 20}, false));
  EXPECT_EQ(at(4000), std::pair(platform::Rect{0, 21, 50, 45}, false));
  EXPECT_EQ(at(5001), std::pair(platform::Rect{0, 46, 50, 96}, true));  // picture buttons are not hidden

  // Painting lays the controls along the first line from x 24, two pixels apart, and shows them.
  page.Paint();
  EXPECT_EQ(at(5000), std::pair(platform::Rect{24, 0, 52, 20}, true));
  EXPECT_EQ(at(4000), std::pair(platform::Rect{54, 0, 104, 24}, true));
  EXPECT_EQ(at(5001), std::pair(platform::Rect{106, 0, 156, 50}, true));  // no gap after a picture button
  // focused holds the control's position in the fake's list plus one.
  EXPECT_EQ(page.fake.controls[size_t(page.fake.focused - 1)].id, 4000) << "the edit box takes the focus";
}

// A tall own-line picture pushes some controls far down the page. The rebuild must still destroy
// all five windows and the gem picture's bitmap, and empty both tables.
TEST(PageChangeTest, RemovesEveryControlAndPictureBitmapOfTheOldPage) {
  PageHarness page;
  page.Rebuild();
  page.OwnLinePicture({10, 600});  // pushes some controls below the toolbar, where they are hidden
  page.controls->AddHotwordButton("Go");
  page.controls->AddHotwordPictureButton(kPictureGem);
  page.controls->AddEditBox(5);
  page.controls->AddButton("Ok", 519);
  page.controls->AddCheckBox("Sound", 518, {112, 20}, true);
  page.Paint();
  ASSERT_EQ(page.fake.LiveControls(), 5);
  ASSERT_EQ(page.fake.liveBitmaps.size(), 1u);

  page.Rebuild();
  EXPECT_EQ(page.fake.LiveControls(), 0);
  EXPECT_TRUE(page.fake.liveBitmaps.empty());
  EXPECT_EQ(page.tables.buttons.count(), 0);
  EXPECT_EQ(page.tables.editBoxes.count(), 0);
}

// Each caption keeps the bold state that held when its button was added, as the drawn description
// shows.
TEST(OwnerDrawnButtonTest, CaptionKeepsTheBoldStateItWasMadeIn) {
  PageHarness page;
  page.Rebuild();
  page.list.AppendBoldOn();
  page.controls->AddHotwordButton("Go");
  page.list.AppendBoldOff();
  page.controls->AddHotwordButton("No");
  page.list.AppendBoldOn();  // a later switch changes neither

  for (const auto& [id, expected] : {std::pair{5000, "text \"Go\" 0,0..28,20 centre top bold"},
                                     std::pair{5001, "text \"No\" 0,0..28,20 centre top"}}) {
    page.fake.draws.clear();
    page.controls->DrawPageButton(id, page.fake, {0, 0, 28, 20});
    ASSERT_EQ(page.fake.draws.size(), 1u);
    EXPECT_EQ(Describe(page.fake.draws[0]), expected);
  }
}

// The Ok button takes row 0, so the picture button is 5001 and draws bitmap 700 at the rectangle's
// corner. System-drawn ids, unused rows and edit-box ids draw nothing.
TEST(OwnerDrawnButtonTest, PictureButtonsShowTheirBitmapAndOtherIdsDrawNothing) {
  PageHarness page;
  page.Rebuild();
  page.controls->AddButton("Ok", 519);
  page.controls->AddHotwordPictureButton(kPicture50);
  EXPECT_EQ(page.fake.Find(5001)->bitmapId, 700) << "the front end is told the picture, to name the button";
  page.fake.draws.clear();
  page.controls->DrawPageButton(5001, page.fake, {0, 0, 50, 50});
  EXPECT_EQ(Describe(page.fake.draws), (std::vector<std::string>{"bitmap 700 0,0"}));

  page.fake.draws.clear();
  page.controls->DrawPageButton(519, page.fake, {0, 0, 40, 20});   // drawn by the system
  page.controls->DrawPageButton(5007, page.fake, {0, 0, 40, 20});  // no such row
  page.controls->DrawPageButton(4000, page.fake, {0, 0, 40, 20});
  EXPECT_TRUE(page.fake.draws.empty());
}

struct KeyCase {
  platform::Key key;
  bool handled;
  std::vector<std::pair<int, int>> commands;
  std::vector<platform::ScrollRequest> scrolls;
};

class EditBoxKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The second edit box, 4001, is the one tested. Tab and Enter post a commit for it, Up and Down
// scroll the page a line, and any other key is left unhandled so the box edits as usual.
TEST_P(EditBoxKeyTest, TabAndEnterCommitUpAndDownScrollOthersEdit) {
  const KeyCase& c = GetParam();
  PageHarness page;
  page.Rebuild();
  page.controls->AddEditBox(5);
  const int id = page.controls->AddEditBox(5);
  EXPECT_EQ(page.controls->EditBoxProc(id, c.key), c.handled);
  EXPECT_EQ(page.fake.commands, c.commands);
  EXPECT_EQ(page.fake.scrolls, c.scrolls);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditBoxKeyTest,
    ::testing::Values(KeyCase{platform::Key::Tab, true, {{4001, kEditCommit}}, {}},
                      KeyCase{platform::Key::Enter, true, {{4001, kEditCommit}}, {}},
                      KeyCase{platform::Key::Up, true, {}, {platform::ScrollRequest::LineUp}},
                      KeyCase{platform::Key::Down, true, {}, {platform::ScrollRequest::LineDown}},
                      KeyCase{platform::Key::PageDown, false, {}, {}},
                      KeyCase{platform::Key::Other, false, {}, {}}));

// messages joins each message box's text and caption as "text|caption". closeRequests counts
// requests to end the program.
struct FailureCase {
  const char* name;
  std::function<int(display::PageControls&)> add;
  int id;
  std::vector<std::string> messages;  // "text|caption"
  int closeRequests;
};

class CreationFailureTest : public ::testing::TestWithParam<FailureCase> {};

// The row, the list item and the id stay, with no window behind them.
TEST_P(CreationFailureTest, IsReportedAsTheControlKindRequires) {
  // Every window creation fails, with the given failure text. Edit boxes report their own message,
  // text buttons put the failure text in the caption and ask to close, and picture buttons say
  // nothing.
  const FailureCase& c = GetParam();
  PageHarness page;
  page.Rebuild();
  page.fake.failCreates = true;
  page.fake.lastFailure = "no room for windows";
  EXPECT_EQ(c.add(*page.controls), c.id);
  std::vector<std::string> messages;
  for (const auto& m : page.fake.messages) messages.push_back(m.text + "|" + m.caption);
  EXPECT_EQ(messages, c.messages);
  EXPECT_EQ(page.fake.closeRequests, c.closeRequests);
  ASSERT_EQ(page.list.count(), 1);
  EXPECT_EQ(page.list[0].index, 0);
  page.fake.failCreates = false;
  // The windowless row still takes its place in the text like any new control, and the
  // page is painted once more; a later pass finds it in place.
  EXPECT_EQ(page.Paint(), 2);
  const bool editBox = c.id < display::kHotwordIdBase;
  const int x = editBox ? page.tables.editBoxes.Row(0)->x : page.tables.buttons.Row(0)->x;
  const int y = editBox ? page.tables.editBoxes.Row(0)->y : page.tables.buttons.Row(0)->y;
  // The windowless row is placed where the first control on an empty line goes.
  EXPECT_EQ(std::pair(x, y), std::pair(24, 0));
  EXPECT_EQ(page.Paint(), 1);
  page.Rebuild();  // destroying a page with windowless rows is fine
}

INSTANTIATE_TEST_SUITE_P(
    Controls, CreationFailureTest,
    ::testing::Values(
        FailureCase{"EditBox", [](display::PageControls& c) { return c.AddEditBox(5); }, 4000,
                    {"Null Edit Box|Bad Edit Box"}, 0},
        FailureCase{"TextButton", [](display::PageControls& c) { return c.AddHotwordButton("Go"); }, 5000,
                    {"Could not create button|Error: no room for windows"}, 1},
        FailureCase{"PictureButton",
                    [](display::PageControls& c) { return c.AddHotwordPictureButton(kPicture50); }, 5000, {}, 0}),
    ParamName<FailureCase>);

// A picture that cannot be read leaves no bitmap. The button is one 16-pixel line high and 276
// wide, the 300-pixel window less the 24-pixel start of a line.
TEST(PictureButtonTest, APictureThatCannotBeReadLeavesALineHighButtonAcrossTheLine) {
  PageHarness page;
  page.Rebuild();
  EXPECT_EQ(page.controls->AddHotwordPictureButton(kPictureMissing), 5000);
  const display::ButtonRecord* record = page.tables.buttons.Row(0);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->bitmap);
  EXPECT_EQ(record->width, 276);
  EXPECT_EQ(record->height, 16);
  page.Paint();
  // Wider than the rest of the line, even an empty one: it goes one line down.
  EXPECT_EQ(page.fake.Find(5000)->rect, (platform::Rect{24, 16, 300, 32}));
}

// 100 hotword buttons use every row, ids 5000 to 5099. The next button or picture button returns
// 0, a check box returns -1, and button 519 gets no window. Edit boxes stop at 100 in the same
// way.
TEST(FullPageTest, ControlsBeyondTheTablesOrTheListAreRefused) {
  PageHarness page;
  page.Rebuild();
  for (int n = 0; n < 100; ++n) ASSERT_EQ(page.controls->AddHotwordButton("Go"), 5000 + n);
  EXPECT_EQ(page.controls->AddHotwordButton("Go"), 0);
  EXPECT_EQ(page.controls->AddHotwordPictureButton(kPicture50), 0);
  EXPECT_EQ(page.controls->AddCheckBox("Sound", 518, {112, 20}, true), -1);
  page.controls->AddButton("Ok", 519);
  EXPECT_EQ(page.fake.Find(519), nullptr);
  EXPECT_EQ(page.list.count(), 100);

  page.Rebuild();
  for (int n = 0; n < 100; ++n) ASSERT_EQ(page.controls->AddEditBox(2), 4000 + n);
  EXPECT_EQ(page.controls->AddEditBox(2), 0);

  // A control with no place in the display list would never be laid out.
  page.Rebuild();
  while (!page.list.full()) page.list.AppendTab();
  EXPECT_EQ(page.controls->AddHotwordButton("Go"), 0);
  EXPECT_EQ(page.controls->AddEditBox(2), 0);
  EXPECT_EQ(page.fake.LiveControls(), 0);
}

// A check box returns its row, not its id. It takes the row after Ok, shows and checks at once,
// and stands one pixel below the Ok button.
TEST(CheckBoxTest, SharesTheButtonRowsAndShowsAtOnce) {
  PageHarness page;
  page.Rebuild();
  page.controls->AddButton("Ok", 519);
  EXPECT_EQ(page.controls->AddCheckBox("Sound", 518, {112, 20}, true), 1);
  const FakePlatform::Control* box = page.fake.Find(518);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, Kind::CheckBox);
  EXPECT_TRUE(box->visible);
  EXPECT_TRUE(box->checked);
  EXPECT_EQ(box->rect, (platform::Rect{0, 21, 112, 41}));  // below the 20-pixel Ok button
  EXPECT_EQ(page.list[1].kind, display::Button);
  EXPECT_EQ(page.list[1].index, 1);
}

// A failed check box leaves no row and no list item, reports "No Memory" and asks the program to
// close.
TEST(CheckBoxTest, ThatCannotBeMadeEndsTheProgram) {
  PageHarness page;
  page.Rebuild();
  page.fake.failCreates = true;
  EXPECT_EQ(page.controls->AddCheckBox("Sound", 518, {112, 20}, false), -1);
  ASSERT_EQ(page.fake.messages.size(), 1u);
  EXPECT_EQ(page.fake.messages[0].text, "Could not create button");
  EXPECT_EQ(page.fake.messages[0].caption, "No Memory");
  EXPECT_EQ(page.fake.closeRequests, 1);
  EXPECT_EQ(page.tables.buttons.count(), 0);
  EXPECT_EQ(page.list.count(), 0);
}

}  // namespace
}  // namespace qf::test
