// The page's words for a screen reader, joined from the display list.
#include "display/page_text.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/fixture_book.h"
#include "tests/support/recording_reporter.h"

namespace qf::display {
namespace {

using test::RecordingReporter;

// Picture 0 is bitmap 1708.
const book::Book& OnePictureBook() {
  static const std::unique_ptr<book::Book> book = test::CompileFixture({{"pictures.txt", "0 1708 280 160\n"}});
  return *book;
}

struct PageTextCase {
  const char* name;
  std::function<void(DisplayList&)> build;
  std::string text;
};

class PageTextTest : public testing::TestWithParam<PageTextCase> {};

TEST_P(PageTextTest, JoinsTheTextsInReadingOrder) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  GetParam().build(list);
  std::array<char, kPageTextSize> buffer{};
  EXPECT_EQ(JoinPageText(list, buffer), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTextTest,
    testing::Values(
        PageTextCase{"Empty", [](DisplayList&) {}, ""},
        PageTextCase{"TitleAndTextsAsTheyStandAcrossBoldAndAlignment",
                     [](DisplayList& l) {
                       l.AppendAlignment(1);
                       l.AppendTitle("The Gate");
                       l.AppendParagraphBreak();
                       l.AppendAlignment(0);
                       l.AppendText("You stand ");
                       l.AppendBoldOn();
                       l.AppendText("here");
                       l.AppendBoldOff();
                       l.AppendText(".");
                     },
                     "The Gate\nYou stand here."},
        PageTextCase{"BreaksMakeNoEmptyLines",
                     [](DisplayList& l) {
                       l.AppendParagraphBreak();
                       l.AppendText("One");
                       l.AppendLineBreak();
                       l.AppendParagraphBreak();
                       l.AppendText("Two");
                       l.AppendParagraphBreak();
                     },
                     "One\nTwo"},
        PageTextCase{"ATitleIsALineOfItsOwn",
                     [](DisplayList& l) {
                       l.AppendText("Before");
                       l.AppendTitle("The Gate");
                       l.AppendText("After");
                     },
                     "Before\nThe Gate\nAfter"},
        PageTextCase{"APictureOnItsOwnLineEndsTheLineOneInTheTextDoesNot",
                     [](DisplayList& l) {
                       l.AppendText("Presents");
                       l.AppendPictureResource(1708);  // in the line
                       l.AppendText(" the");
                       l.AppendPicture(OnePictureBook(), 0, false);
                       l.AppendText("book");
                     },
                     "Presents the\nbook"},
        PageTextCase{"TabsStay",
                     [](DisplayList& l) {
                       l.AppendText("Gold");
                       l.AppendTab();
                       l.AppendText("12");
                     },
                     "Gold\t12"},
        PageTextCase{"PicturesAndControlsSayNothingHere",
                     [](DisplayList& l) {
                       l.AppendText("Pick ");
                       l.AppendPictureResource(1716);
                       l.AppendControl(Button, 0);
                       l.AppendText(" or ");
                       l.AppendControl(EditBox, 0);
                     },
                     "Pick  or "}),
    [](const testing::TestParamInfo<PageTextCase>& c) { return std::string(c.param.name); });

TEST(PageTextTest, IsCutToTheBufferItIsGiven) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  list.AppendText("abcdef");
  list.AppendLineBreak();
  list.AppendText("ghi");
  std::array<char, 4> small{};
  EXPECT_EQ(JoinPageText(list, small), "abcd");
  std::array<char, 7> atTheBreak{};
  EXPECT_EQ(JoinPageText(list, atTheBreak), "abcdef") << "a line end cut off at the end is no text";
}

}  // namespace
}  // namespace qf::display
