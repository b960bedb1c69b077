/*
 * Checks how DisplayList gathers a page's items into rows of fixed capacity. Their strings live in
 * a page buffer of fixed size, and each text costs its characters plus a NUL. Runs of texts, or
 * runs of titles, join into one item, while any other kind starts a new one. A text that does not
 * fit is reported once through the reporter and adds nothing. A full list silently drops new rows
 * but still lets text join the last one. Items flattens a list into comparable kind and text pairs
 * so expected pages can be written as literals.
 */
#include "display/display_list.h"

#include "tests/support/fixture_book.h"
#include "tests/support/recording_reporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qf::display {
namespace {

using test::RecordingReporter;

// Flattened copy of a DisplayItem; items other than text and titles compare with an empty text.
struct Item {
  int kind;
  std::string text;  // Text and Title only
  bool operator==(const Item&) const = default;
};

// Lets googletest print an Item in failure messages.
void PrintTo(const Item& item, std::ostream* out) { *out << item.kind << " \"" << item.text << '"'; }

// A null text pointer reads as the empty string, so layout marks compare as "".
std::vector<Item> Items(const DisplayList& list) {
  std::vector<Item> items;
  for (int row = 0; row < list.count(); ++row) {
    const DisplayItem& item = list[row];
    items.push_back({item.kind, item.text ? std::string(item.text) : std::string()});
  }
  return items;
}

// Each case builds a list, then gives the expected items and the expected page buffer bytes in
// use.
struct JoinCase {
  const char* name;
  std::function<void(DisplayList&)> build;
  std::vector<Item> items;
  int used;
};

class DisplayListJoining : public testing::TestWithParam<JoinCase> {};

TEST_P(DisplayListJoining, BuildsTheExpectedItems) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  GetParam().build(list);
  EXPECT_EQ(Items(list), GetParam().items);
  EXPECT_EQ(list.pageBufferUsed(), GetParam().used);
  // None of these pages comes near the buffer's limit, so nothing should be reported.
  EXPECT_TRUE(reporter.messages.empty());
}

// Every used count is characters plus one NUL per text item. "abcd" joined with "efgh" is 8 + 1 =
// 9, while "ab" and "cd" split by a mark take 3 + 3 = 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayListJoining,
    testing::Values(
        JoinCase{"TwoTextsJoin",
                 [](DisplayList& l) { l.AppendText("abcd"); l.AppendText("efgh"); },
                 {{Text, "abcdefgh"}}, 9},
        JoinCase{"BoldBetweenTextsSplitsTheRun",
                 [](DisplayList& l) { l.AppendText("ab"); l.AppendBoldOn(); l.AppendText("cd"); },
                 {{Text, "ab"}, {BoldOn, ""}, {Text, "cd"}}, 6},
        JoinCase{"AlignmentBetweenTextsSplitsTheRun",
                 [](DisplayList& l) { l.AppendText("ab"); l.AppendAlignment(0); l.AppendText("cd"); },
                 {{Text, "ab"}, {AlignLeft, ""}, {Text, "cd"}}, 6},
        JoinCase{"TitleAfterTextIsNewItem",
                 [](DisplayList& l) { l.AppendText("ab"); l.AppendTitle("T"); },
                 {{Text, "ab"}, {Title, "T"}}, 5},
        JoinCase{"TwoTitlesJoin",
                 [](DisplayList& l) { l.AppendTitle("Gue"); l.AppendTitle("ss"); },
                 {{Title, "Guess"}}, 6},
        JoinCase{"TextAfterTitleIsNewItem",
                 [](DisplayList& l) { l.AppendTitle("T"); l.AppendText("x"); l.AppendText("y"); },
                 {{Title, "T"}, {Text, "xy"}}, 5},
        JoinCase{"EmptyTextAfterTextChangesNothing",
                 [](DisplayList& l) { l.AppendText("ab"); l.AppendText(""); },
                 {{Text, "ab"}}, 3},
        JoinCase{"EmptyTextAfterOtherKindAddsEmptyItem",
                 [](DisplayList& l) { l.AppendLineBreak(); l.AppendText(""); },
                 {{LineBreak, ""}, {Text, ""}}, 1},
        JoinCase{"TextStopsAtEmbeddedNul",
                 [](DisplayList& l) { l.AppendText(std::string_view("ab\0cd", 5)); },
                 {{Text, "ab"}}, 3},
        JoinCase{"LayoutMarks",
                 [](DisplayList& l) {
                   l.AppendParagraphBreak(); l.AppendLineBreak(); l.AppendTab();
                   l.AppendBoldOn(); l.AppendBoldOff();
                 },
                 {{ParagraphBreak, ""}, {LineBreak, ""}, {Tab, ""}, {BoldOn, ""}, {BoldOff, ""}}, 0},
        JoinCase{"AlignmentsMapToTheirKinds",
                 [](DisplayList& l) { l.AppendAlignment(0); l.AppendAlignment(1); l.AppendAlignment(2); },
                 {{AlignLeft, ""}, {AlignCentre, ""}, {AlignRight, ""}}, 0},
        JoinCase{"AlignmentOutsideTheThreeAppendsNothing",
                 [](DisplayList& l) { l.AppendAlignment(3); l.AppendAlignment(-1); l.AppendAlignment(7); },
                 {}, 0}),
    [](const testing::TestParamInfo<JoinCase>& c) { return std::string(c.param.name); });

// A 5959-letter title takes 5960 bytes. Seven more letters need 8 and reach 5968, the last byte on
// offer. Eight letters would need 9 and are refused.
TEST(DisplayList, TextThatFitsLastFreeByteIsStoredOneMoreIsNot) {
  for (int length : {7, 8}) {
    RecordingReporter reporter;
    DisplayList list(reporter);
    list.AppendTitle(std::string(5959, 't'));
    ASSERT_EQ(list.pageBufferUsed(), 5960);
    list.AppendText(std::string(size_t(length), 'x'));
    if (length == 7) {
      EXPECT_TRUE(reporter.messages.empty());
      ASSERT_EQ(list.count(), 2);
      EXPECT_EQ(std::string(list[1].text), "xxxxxxx");
      EXPECT_EQ(list.pageBufferUsed(), 5968);
    } else {
      EXPECT_EQ(reporter.messages, std::vector<std::string>{"Page buffer Overflow"});
      EXPECT_EQ(list.count(), 1) << "a text that does not fit adds no item";
      EXPECT_EQ(std::string(list[0].text).size(), 5959u);
    }
  }
}

// A joined text shares one NUL: 5959 + 7 + 1 = 5967. After the final "c" is refused, the text is
// left at its 5966 characters.
TEST(DisplayList, JoinedTextAtTheLimitEndsInsideTheBuffer) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  list.AppendText(std::string(5959, 'a'));
  list.AppendText("bbbbbbb");
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(std::string(list[0].text), std::string(5959, 'a') + "bbbbbbb");
  EXPECT_EQ(list.pageBufferUsed(), 5967);
  list.AppendText("");  // exactly fills the last byte with its NUL
  EXPECT_TRUE(reporter.messages.empty());
  list.AppendText("c");
  EXPECT_EQ(reporter.messages, std::vector<std::string>{"Page buffer Overflow"});
  EXPECT_EQ(std::string(list[0].text).size(), 5966u);
}

// Each of the three refusals is reported: the 1000 b's, the "c" and the empty title. The bold mark
// still gets its row.
TEST(DisplayList, AfterAnOverflowEveryLaterTextOfThePageFailsAndIsReported) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  list.AppendText(std::string(5000, 'a'));
  list.AppendText(std::string(1000, 'b'));  // does not fit
  list.AppendBoldOn();
  list.AppendText("c");
  list.AppendTitle("");
  EXPECT_EQ(reporter.messages.size(), 3u);
  EXPECT_EQ(Items(list), (std::vector<Item>{{Text, std::string(5000, 'a')}, {BoldOn, ""}}));
  EXPECT_LE(list.pageBufferUsed(), DisplayList::kPageBufferSize);

  list.ClearDisplayList();  // the next page starts with an empty buffer
  list.AppendText("fresh");
  EXPECT_EQ(reporter.messages.size(), 3u);
  EXPECT_EQ(Items(list), (std::vector<Item>{{Text, "fresh"}}));
}

// A length far past the buffer is refused outright, with no item added.
TEST(DisplayList, HugeTextIsRefusedWithoutTouchingTheBuffer) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  list.AppendText(std::string(100000, 'h'));
  EXPECT_EQ(reporter.messages, std::vector<std::string>{"Page buffer Overflow"});
  EXPECT_EQ(list.count(), 0);
}

// One row short of capacity, "last" fills the list. Only " run" still lands, because joining needs
// no row; the rest go without a report. Used is "last run" at 8 plus a NUL, which is 9.
TEST(DisplayList, FullListDropsNewItemsButStillJoinsText) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  for (int i = 0; i < DisplayList::kCapacity - 1; ++i) list.AppendTab();
  list.AppendText("last");
  ASSERT_TRUE(list.full());

  list.AppendText(" run");  // joins the last item: needs no new row
  list.AppendLineBreak();
  list.AppendTitle("title");
  list.AppendPictureResource(1703);
  EXPECT_FALSE(list.AppendControl(Button, 0));
  list.AppendBoldOn();

  EXPECT_EQ(list.count(), DisplayList::kCapacity);
  EXPECT_EQ(std::string(list[DisplayList::kCapacity - 1].text), "last run");
  EXPECT_EQ(list.pageBufferUsed(), 9) << "a dropped text takes no room";
  EXPECT_TRUE(list.buildBold()) << "the bold switch still follows the markup";
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(list[DisplayList::kCapacity].kind, 0) << "rows past the count read as empty";
}

// A dropped text is reported only when it would also overflow the buffer. The 5001 bytes already
// used leave no room for 1000 more.
TEST(DisplayList, TextThatDoesNotFitIsReportedEvenOnAFullList) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  list.AppendText(std::string(5000, 'a'));
  for (int i = 1; i < DisplayList::kCapacity; ++i) list.AppendTab();
  ASSERT_TRUE(list.full());
  list.AppendText("fits");  // no row for it: dropped without a word
  EXPECT_TRUE(reporter.messages.empty());
  list.AppendText(std::string(1000, 'b'));
  EXPECT_EQ(reporter.messages, std::vector<std::string>{"Page buffer Overflow"});
  EXPECT_EQ(list.count(), DisplayList::kCapacity);
}

// Controls store their table index in the item; a resource picture stores its id and is marked
// inline.
TEST(DisplayList, ControlsAndResourcePicturesRecordTheirIndex) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  EXPECT_TRUE(list.AppendControl(EditBox, 3));
  EXPECT_TRUE(list.AppendControl(Button, 7));
  list.AppendPictureResource(40000);  // resource ids are read as unsigned 16 bits
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list[0].kind, EditBox);
  EXPECT_EQ(list[0].index, 3);
  EXPECT_EQ(list[1].kind, Button);
  EXPECT_EQ(list[1].index, 7);
  EXPECT_EQ(list[2].kind, Picture);
  EXPECT_EQ(uint16_t(list[2].index), 40000);
  EXPECT_EQ(list[2].inLine, 1);
}

// Takes the third argument as inLine. A picture number outside the three-entry table, either way,
// adds no item.
TEST(DisplayList, PictureRecordsTheResourceIdOfItsTableEntry) {
  auto book = qf::test::CompileFixture({{"pictures.txt", "0 1100 154 29\n1 1708 150 98\n2 1712 160 113\n"}});
  ASSERT_TRUE(book);
  RecordingReporter reporter;
  DisplayList list(reporter);
  list.AppendPicture(*book, 2, false);
  list.AppendPicture(*book, 0, true);
  list.AppendPicture(*book, 3, true);   // outside the table: nothing to show
  list.AppendPicture(*book, -1, false);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list[0].kind, Picture);
  EXPECT_EQ(list[0].index, 1712);
  EXPECT_EQ(list[0].inLine, 0);
  EXPECT_EQ(list[1].index, 1100);
  EXPECT_EQ(list[1].inLine, 1);
}

// The bold state belongs to the markup being built, not to the page, so clearing keeps it.
TEST(DisplayList, BuildBoldSurvivesAClear) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  list.AppendBoldOn();
  list.ClearDisplayList();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.pageBufferUsed(), 0);
  EXPECT_TRUE(list.buildBold());
  list.AppendBoldOff();
  list.ClearDisplayList();
  EXPECT_FALSE(list.buildBold());
}

// Returns the length appended and empties the caller's buffer by writing a NUL at its start. Both
// texts join into one item.
TEST(DisplayList, AppendTextAndClearEmptiesTheCallersBuffer) {
  RecordingReporter reporter;
  DisplayList list(reporter);
  char pending[300] = "You hold ";
  EXPECT_EQ(list.AppendTextAndClear(pending), 9);
  EXPECT_EQ(pending[0], '\0');
  char unterminated[4] = {'a', 'b', 'c', 'd'};  // no NUL: only its own bytes are read
  EXPECT_EQ(list.AppendTextAndClear(unterminated), 4);
  EXPECT_EQ(Items(list), (std::vector<Item>{{Text, "You hold abcd"}}));
}

}  // namespace
}  // namespace qf::display
