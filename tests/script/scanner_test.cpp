/*
 * Checks how the paragraph scanner turns raw markup into display lines, controls and messages, in
 * cases needing text the book compiler would alter. Markup cases compare the printed page line by
 * line against the expected list. The plain tests check that a scan clears the hotwords and
 * condition left by the one before, that an open title does not carry into the next build, and
 * that two engines keep separate state.
 */
#include <string>

#include "tests/script/script_page.h"

namespace qf::script::test {
namespace {

// Repeats words of eight characters and a blank, cut to exactly count characters: Words(20) is
// "w0abcdef w1abcdef w2".
std::string Words(int count) {  // "word0 word1 ..." each followed by a blank
  std::string text;
  for (int i = 0; text.size() < size_t(count); ++i) text += "w" + std::to_string(i % 10) + "abcdef ";
  return text.substr(0, size_t(count));
}

// Markup as an author writes it in paragraph files is also tested as data, in tests/markup/cases;
// most cases here need text the book compiler would change or refuse: runs of blanks,
// unbalanced braces and commands, NUL bytes, generated lengths.
class ScannerMarkup : public MarkupTest {};
TEST_P(ScannerMarkup, GivesThePage) { Check(); }

// Variable 2 is unset in these cases, so each <O (%2 = 1) > block is false and only the skipping
// shows. A word past 299 letters keeps 299 and is reported once with 300; a command past 399
// letters is reported once with 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerMarkup,
    testing::Values(
        MarkupCase{"BlanksDroppedAfterCommandAndBrace", {},
                   "one <U>   two<U> {   three}   four<G>",
                   {"text \"one \"", "break", "text \"two\"", "break", "text \"threefour\""}},
        MarkupCase{"BracesWithoutConditionVanish", {}, "{x}<G>", {"text \"x\""}},
        MarkupCase{"DigitsBeforeBlockAreSkipCount", {}, "<O (%2 = 1) > 5{ab}cd}ef<G>", {"text \"ef\""}},
        MarkupCase{"FalseBlockEndsAtFirstBrace", {}, "<O (%2 = 1) >{a{b}c}<G>", {"text \"c\""}},
        MarkupCase{"BraceInsideCommandAbandonsIt", {}, "<M \"a}b\" 5><G>", {R"(text "b\" 5")"}},
        MarkupCase{"UnfinishedCommandDroppedAtNextCommand", {}, "<R %1 1 <U><l %1><G>",
                   {"break", "text \"No\""}},
        MarkupCase{"CommandOpenAtEndNeverRuns", {}, "<U><M \"x\" 5", {"break"}},
        MarkupCase{"EmptyParagraph", {}, "", {}},
        MarkupCase{"BlankInTitleMode", {}, "<H>A<a>B<J><G>", {"title \"A B\""}},
        MarkupCase{"LongPassageArrivesWholeWithoutMessage", {}, Words(400) + "<G>",
                   {"text \"" + Words(400) + "\""}},
        MarkupCase{"WordOf300Letters", {}, std::string(300, 'x') + "<G>",
                   {"text \"" + std::string(299, 'x') + "\"",
                    "message \"300 is Too many letters in word\""}},
        MarkupCase{"LongerWordIsReportedOnce", {}, std::string(450, 'y') + "<U>z<G>",
                   {"text \"" + std::string(299, 'y') + "\"", "break", "text \"z\"",
                    "message \"300 is Too many letters in word\""}},
        MarkupCase{"LongTitleHasNoEarlyFlush", {}, "<H>" + Words(280) + "<J>",
                   {"title \"" + Words(280) + "\""}},
        // The title is cut at 299 characters; the message gives the length it would have had.
        MarkupCase{"PrintedValueOverflowsTitle", {{2, 3}}, "<H>" + std::string(296, 't') + "<l %2><J>",
                   {"title \"" + std::string(296, 't') + "thr\"",
                    "message \"301 is Too many letters in word\""}},
        MarkupCase{"BlankCommandNeverReportsTheTitleLength", {}, "<H>" + std::string(299, 't') + "<a><J>",
                   {"title \"" + std::string(299, 't') + "\""}},
        MarkupCase{"LetterAfterASilentBlankCountsIt", {}, "<H>" + std::string(299, 't') + "<a>u<J>",
                   {"title \"" + std::string(299, 't') + "\"",
                    "message \"301 is Too many letters in word\""}},
        MarkupCase{"RestartLabelAndBlankReportedAsOne", {},
                   "<s *3><H>" + std::string(295, 't') + "<u *3 \"Again\">{}<J>",
                   {"button 0 \"Again\"", "title \"" + std::string(295, 't') + "Thir\"",
                    "message \"301 is Too many letters in word\""}},
        MarkupCase{"CommandOf400Letters", {}, "<M \"" + std::string(450, 'c') + "\" 5><G>",
                   {"button 0 \"" + std::string(99, 'c') + "\"",
                    "message \"400 is Too many letters in command\""}},
        MarkupCase{"SkipCountPastTheEndStopsThere", {}, "<O (%2 = 1) >99999999{abc", {}},
        MarkupCase{"NulEndsTheScan", {}, std::string("a<U>b\0<U>c<G>", 13), {"text \"a\"", "break"}},
        MarkupCase{"SkipCountDoesNotJumpTheNul", {}, std::string("<O (%2 = 1) >2{a\0}<U>", 21), {}}),
    CaseName);

TEST(Scanner, StartOfScanResetsHotwordsAndCondition) {
  ScriptPage page;
  // Leaves a hotword and a false condition behind for the next build to clear.
  page.Build("<M \"a\" 1><O (%2 = 1) >{x}<G>");
  EXPECT_EQ(page.engine.hotwords().count(), 1);
  // A fresh scan starts with an empty table and a condition that held, so <E> is false.
  EXPECT_EQ(page.Build("<E>{else}<G>"), std::vector<std::string>{});
  EXPECT_EQ(page.engine.hotwords().count(), 0);
}

TEST(Scanner, TitleLeftOpenDoesNotSwallowTheNextPage) {
  ScriptPage page;
  // <U> still gives its break while the title is open, and the unclosed title text is not printed.
  EXPECT_EQ(page.Build("<H>Never closed <U>"), std::vector<std::string>{"break"});
  // If title mode carried over, this text would not arrive as plain text.
  EXPECT_EQ(page.Build("Next page<G>"), std::vector<std::string>{"text \"Next page\""});
}

TEST(Scanner, TwoEnginesDoNotShareState) {
  ScriptPage first, second;
  // ScanParagraph is called directly with no <J> to close the title, so first stays in title mode.
  first.engine.ScanParagraph("<H>open title ");
  second.Build("plain<G>");
  EXPECT_TRUE(first.engine.titleMode());
  EXPECT_FALSE(second.engine.titleMode());
  // Rereads second's display, which first's scan did not touch.
  EXPECT_EQ(second.Lines(), std::vector<std::string>{"text \"plain\""});
}

}  // namespace
}  // namespace qf::script::test
