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
  // Built once on first use and kept for the rest of the test program, so every case that appends
  // picture 0 shares one compiled book.
  static const std::unique_ptr<book::Book> book = test::CompileFixture({{"pictures.txt", "0 1708 280 160\n"}});
  return *book;
}

// Pictures that say something: the treasures and flames of a row in the record of
// guesses, and a picture that stands on a line of its own.
const book::Book& SayingBook() {
  // The cases below show how each kind in picture_words.txt reads. "line" words are named and
  // listed with ", ". "join" sets ": " between a row's counts and its names. "count" pictures are
  // tallied, as in "2 right". "own" words stand as a line of their own. Picture 7 has no entry, so
  // it says nothing.
  static const std::unique_ptr<book::Book> book = test::CompileFixture({
      {"pictures.txt", "0 1704 15 16\n1 1715 14 16\n2 1717 16 16\n3 1720 16 16\n4 1718 16 16\n"
                       "5 1719 16 16\n6 1713 80 20\n7 1716 36 39\n"},
      {"picture_words.txt", "0 line \"blue gem\"\n1 line \"green brooch\"\n2 join \": \"\n3 count \"wrong\"\n"
                            "4 count \"in the wrong place\"\n5 count \"right\"\n"
                            "6 own \"A band of flames.\"\n"},
  });
  return *book;
}

// Bitmap numbers of SayingBook's pictures 0 to 7 in order, so a case can append them by name
// through AppendPictureResource.
enum Shown : int { BlueGem = 1704, GreenBrooch = 1715, Spacer = 1717, Cross = 1720, Question = 1718, Tick = 1719,
                   Flames = 1713, GreyGem = 1716 };

// Appends the pictures in the given order with nothing between them, the way one row of the record
// is laid out.
void InLine(DisplayList& list, std::initializer_list<Shown> pictures) {
  for (const Shown picture : pictures) list.AppendPictureResource(picture);
}

// name becomes the test's name, build fills the display list, and text is what JoinPageText must
// return for it.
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
  // Every case reads pictures' words from SayingBook, even one built with OnePictureBook's
  // picture.
  EXPECT_EQ(JoinPageText(list, SayingBook().pictureWords(), buffer), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTextTest,
    testing::Values(
        PageTextCase{"Empty", [](DisplayList&) {}, ""},
        PageTextCase{"TitleAndTextsAsTheyStandAcrossBoldAndAlignment",
                     [](DisplayList& l) {
                       // Alignment and bold markers add no characters: only the title, one newline
                       // for the paragraph break and the texts reach the result.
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
                       // A leading break, a line break followed by a paragraph break, and a
                       // trailing break give a single newline between the two texts and none at
                       // either end.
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
                       // A title gets a newline on each side even though no break is appended
                       // around it.
                       l.AppendText("Before");
                       l.AppendTitle("The Gate");
                       l.AppendText("After");
                     },
                     "Before\nThe Gate\nAfter"},
        PageTextCase{"APictureOnItsOwnLineEndsTheLineOneInTheTextDoesNot",
                     [](DisplayList& l) {
                       l.AppendText("Presents");
                       // Picture 1708 appended as a resource sits in the line and says nothing,
                       // while AppendPicture of picture 0 stands on its own line and ends the line
                       // before "book".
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
        PageTextCase{"PicturesWithoutWordsAndControlsSayNothingHere",
                     [](DisplayList& l) {
                       // Picture 7 has no words, and buttons and edit boxes add nothing, which
                       // leaves the two spaces in "Pick  or ".
                       l.AppendText("Pick ");
                       l.AppendPictureResource(GreyGem);
                       l.AppendControl(Button, 0);
                       l.AppendText(" or ");
                       l.AppendControl(EditBox, 0);
                     },
                     "Pick  or "},
        // The blanks between a row of buttons.
        PageTextCase{"ALineOfBlanksAloneIsNoLine",
                     [](DisplayList& l) {
                       // The line after the buttons holds only " " and "  ", so it is dropped with
                       // its break, and so is the last " ". "Or wait. " keeps its trailing blank
                       // because it has other text.
                       l.AppendText("Pick one:");
                       l.AppendLineBreak();
                       l.AppendControl(Button, 0);
                       l.AppendText(" ");
                       l.AppendControl(Button, 1);
                       l.AppendText("  ");
                       l.AppendLineBreak();
                       l.AppendText("Or wait. ");
                       l.AppendLineBreak();
                       l.AppendText(" ");
                     },
                     "Pick one:\nOr wait. "},
        // The record of guesses: each row its flames counted, then the treasures named.
        PageTextCase{"ARowOfTheRecordSaysItsAnswerAndItsTreasures",
                     [](DisplayList& l) {
                       // Worked example: Tick, Tick, Question and Cross are counted as "2 right, 1
                       // in the wrong place, 1 wrong". The Spacer gives ": ", and the three
                       // treasures follow joined by ", ".
                       l.AppendText("2. ");
                       l.AppendTab();
                       InLine(l, {Tick, Tick, Question, Cross, Spacer, BlueGem, GreenBrooch, BlueGem});
                       l.AppendLineBreak();
                       l.AppendText("1. ");
                       l.AppendTab();
                       // Three Crosses are counted together as "3 wrong". The text and the tab
                       // before the row stay as they are.
                       InLine(l, {Cross, Cross, Cross, Spacer, GreenBrooch, GreenBrooch, BlueGem});
                       l.AppendLineBreak();
                     },
                     "2. \t2 right, 1 in the wrong place, 1 wrong: blue gem, green brooch, blue gem\n"
                     "1. \t3 wrong: green brooch, green brooch, blue gem"},
        PageTextCase{"BlanksAndBoldBetweenPicturesOfARowSayNothing",
                     [](DisplayList& l) {
                       // The blanks and bold markers between Tick, Tick, Spacer and BlueGem do not
                       // split the row, so both ticks count together as "2 right", then ": blue
                       // gem", then " and so on.".
                       l.AppendText("The flames:");
                       l.AppendAlignment(1);
                       InLine(l, {Tick});
                       l.AppendText(" ");
                       l.AppendBoldOn();
                       InLine(l, {Tick});
                       l.AppendBoldOff();
                       l.AppendText(" ");
                       InLine(l, {Spacer});
                       l.AppendText(" ");
                       InLine(l, {BlueGem});
                       l.AppendText(" and so on.");
                     },
                     "The flames: 2 right: blue gem and so on."},
        // In the rules, a flame stands after the words that name it.
        PageTextCase{"ACountedPictureAloneOnlyIllustratesTheText",
                     [](DisplayList& l) {
                       // A lone Tick right after text says nothing, which leaves "tick . ". Tick
                       // followed by BlueGem is a row and reads "1 right, blue gem", with ", "
                       // because no Spacer stands between them.
                       l.AppendText("a flame marked with a tick ");
                       InLine(l, {Tick});
                       l.AppendText(". ");
                       InLine(l, {Tick, BlueGem});
                     },
                     "a flame marked with a tick . 1 right, blue gem"},
        PageTextCase{"WordsInTheTextStandApartFromIt",
                     [](DisplayList& l) {
                       // The picture words are set apart from the text by a space on each side
                       // ("Found: green brooch beside"), but no space comes before the comma that
                       // opens ", and more".
                       l.AppendText("Found:");
                       InLine(l, {GreenBrooch});
                       l.AppendText("beside");
                       InLine(l, {BlueGem});
                       l.AppendText(", and more");
                     },
                     "Found: green brooch beside blue gem, and more"},
        PageTextCase{"JoinsAtTheEdgesOfARowAndSecondJoinsSayNothing",
                     [](DisplayList& l) {
                       // Spacers at a row's start and end say nothing, and so does the second of
                       // two adjacent Spacers, so one ": " remains. The second line holds only
                       // Spacers and gives no line at all.
                       InLine(l, {Spacer, BlueGem, Spacer, Spacer, GreenBrooch, Spacer});
                       l.AppendLineBreak();
                       InLine(l, {Spacer, Spacer});
                     },
                     "blue gem: green brooch"},
        PageTextCase{"ATabOrABreakEndsARow",
                     [](DisplayList& l) {
                       // The lone Tick before the tab says nothing, the two Ticks after it read "2
                       // right", and the lone Cross says nothing and makes no empty line. The
                       // paragraph break and the line break around it therefore give one newline
                       // in all.
                       InLine(l, {Tick});
                       l.AppendTab();
                       InLine(l, {Tick, Tick});
                       l.AppendParagraphBreak();
                       InLine(l, {Cross});
                       l.AppendLineBreak();
                       InLine(l, {BlueGem});
                     },
                     "\t2 right\nblue gem"},
        PageTextCase{"APictureOnItsOwnLineSaysItsWordsThere",
                     [](DisplayList& l) {
                       l.AppendText("The flames rise.");
                       // Picture 6 says its own words as a line between the texts. Picture 7 still
                       // ends the line but adds no line of its own.
                       l.AppendPicture(SayingBook(), 6, false);
                       l.AppendText("Your hand stings.");
                       l.AppendPicture(SayingBook(), 7, false);  // no words of its own
                       l.AppendText("The end.");
                     },
                     "The flames rise.\nA band of flames.\nYour hand stings.\nThe end."}),
    [](const testing::TestParamInfo<PageTextCase>& c) { return std::string(c.param.name); });

// The buffer's size limits the result. Four bytes hold "abcd" with no room kept for a terminator.
// Seven bytes would end just after the newline, and that newline is dropped rather than returned.
TEST(PageTextTest, IsCutToTheBufferItIsGiven) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  list.AppendText("abcdef");
  list.AppendLineBreak();
  list.AppendText("ghi");
  // An empty PictureWords is enough, because this list holds only texts and a break.
  const book::PictureWords none;
  std::array<char, 4> small{};
  EXPECT_EQ(JoinPageText(list, none, small), "abcd");
  std::array<char, 7> atTheBreak{};
  EXPECT_EQ(JoinPageText(list, none, atTheBreak), "abcdef") << "a line end cut off at the end is no text";
}

}  // namespace
}  // namespace qf::display
