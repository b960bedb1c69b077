/*
 * Tests the page markup commands. Each MarkupCase pairs a name, starting variable values, markup
 * and the lines the build should report, and the parameterized GivesThePage runs Check on it. The
 * plain TESTs build markup on a ScriptPage and then inspect the page's variables, restart points,
 * navigator links, sound calls and hotword table.
 */
#include <algorithm>
#include <string>

#include "book/restart_points.h"
#include "tests/script/script_page.h"

namespace qf::script::test {
namespace {

// More command cases, as paragraph files played by the driver, are in tests/markup/cases.
class CommandMarkup : public MarkupTest {};
// This one test runs every case of each INSTANTIATE_TEST_SUITE_P below; CaseName names each run.
TEST_P(CommandMarkup, GivesThePage) { Check(); }

// The cases show that <W  2>, with two blanks, comes out left like <W0>, while <W 2> comes out
// right.
INSTANTIATE_TEST_SUITE_P(
    Layout, CommandMarkup,
    testing::Values(
        MarkupCase{"Alignment", {}, "<W 1><W0><W  2><W 2>",
                   {"align centre", "align left", "align left", "align right"}},
        MarkupCase{"SecondBlankSpoilsTheNumber", {}, "<V  24>", {"picture 1100 own"}},
        MarkupCase{"PictureInLine", {}, "<v 21>", {"picture 1716 inline"}},
        MarkupCase{"PictureOutsideTableShowsNothing", {}, "<V 99><v -1>", {}},
        MarkupCase{"CommandsWithoutEffect", {}, "<F><G><I><K><Y><><Z><~>", {}}),
    CaseName);

// Numbers print with a leading blank, so 3 becomes " 3" and -4 becomes " -4".
INSTANTIATE_TEST_SUITE_P(
    Printing, CommandMarkup,
    testing::Values(
        MarkupCase{"NumberWithLeadingBlank", {{147, 3}}, "<l %147>", {"text \" 3\""}},
        MarkupCase{"NegativeNumber", {{19, -4}}, "<l %19>", {"text \" -4\""}},
        MarkupCase{"TextValue", {{2, 3}}, "<l %2>", {"text \"three\""}},
        MarkupCase{"PictureValueInLine", {{24, 2}}, "<l %24>", {"picture 1730 inline"}},
        MarkupCase{"VariableOutsideTablePrintsNothing", {}, "<l %148><l %-3><l %70000>", {}},
        MarkupCase{"IndexBeyondValuesPrintsEmptyText", {{0, 9}}, "<l %0>", {"text \"\""}}),
    CaseName);

// In these cases R sets and r adds: <r %8 -9> on 7 would give -2 but lands on 5, and <r %146 1-2>
// takes 15 down to 3, so 1-2 counts as -12.
INSTANTIATE_TEST_SUITE_P(
    Assignment, CommandMarkup,
    testing::Values(
        MarkupCase{"ClampedToHighest", {}, "<R %23 250><l %23>", {"text \" 99\""}},
        MarkupCase{"ClampedToMinimum", {}, "<r %19 -1><l %19>", {"text \" 0\""}},
        MarkupCase{"MinimumWinsOverHighest", {}, "<R %7 3><l %7>", {"text \" 10\""}},
        MarkupCase{"AddClampedToOwnFloor", {{8, 7}}, "<r %8 -9><l %8>", {"text \" 5\""}},
        MarkupCase{"AddVariable", {{97, 2}, {98, 3}}, "<r %98 %97><l %98>", {"text \"5\""}},
        MarkupCase{"SubtractVariable", {{97, 2}, {98, 3}}, "<r %98 -%97><l %98>", {"text \"1\""}},
        MarkupCase{"MinusCountsForAddOnly", {{97, 2}, {98, 3}}, "<R %98 -%97><l %98>", {"text \"2\""}},
        MarkupCase{"SetFromVariable", {{97, 4}}, "<R %98 %97><l %98>", {"text \"4\""}},
        MarkupCase{"SignedNumber", {{146, 10}}, "<r %146 +5><l %146><r %146 1-2><l %146>",
                   {"text \" 15 3\""}},
        // r reads z as 0 and, with something left, makes a hotword without a control.
        MarkupCase{"RandomIsForSetOnly", {{98, 3}}, "<r %98 z><l %98>", {"text \"3\""}},
        MarkupCase{"TextVariableKeepsPossession", {{1, 0}}, "<N %1><R %1 1><l %1><Q %1><l %1>",
                   {"text \"YesYes\""}},
        MarkupCase{"PossessOnANumberSetsItsLowByte", {}, "<N %5><l %5><Q %5><l %5>",
                   {"text \" 1 0\""}},
        MarkupCase{"OutsideTableChangesNothing", {}, "<R %148 3><r %-1 2><N %900><Q %70000>", {}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Conditionals, CommandMarkup,
    testing::Values(
        MarkupCase{"IfTrue", {{3, 1}}, "<O (%3 = 1) >{one}<E>{other}<G>", {"text \"one\""}},
        MarkupCase{"ElseWhenFalse", {{3, 0}}, "<O (%3 = 1) >{one}<E>{other}<G>", {"text \"other\""}},
        MarkupCase{"ElseAndElseIfBeforeAnyIf", {{3, 0}}, "<E>{a}<o (%3 = 0) >{b}<G>", {}},
        MarkupCase{"EmptyIfIsFalse", {}, "<O>{a}<O >{b}<G>", {}},
        MarkupCase{"UnsavedRestartSkipsBlock", {}, "<u *3 \"Again\">{<U>}<G>", {}},
        MarkupCase{"RestartOutsideTableSkipsBlock", {}, "<u *9 \"Again\">{<U>}<u *-1 \"x\">{y}<G>", {}}),
    CaseName);

TEST(Commands, ChainRunsExactlyOneBlock) {
  // The y comparison holds for 3 and 0 but not for 5, which falls to the else; value 1 would also
  // satisfy it but stops at the first condition.
  const char* chain = "<O (%3 = 1) >{one}<o (%3 = 2) >{two}<o (%3 y 5) >{low}<E>{other}<G>";
  struct { int value; const char* shown; } cases[] = {
      {1, "one"}, {2, "two"}, {3, "low"}, {0, "low"}, {5, "other"}};
  for (auto c : cases) {
    ScriptPage page;
    page.Set({{3, c.value}});
    EXPECT_EQ(page.Build(chain), std::vector<std::string>{"text \"" + std::string(c.shown) + "\""})
        << "value " << c.value;
  }
}

TEST(Commands, ElseIfAfterAHeldConditionIsNotEvaluated) {
  ScriptPage page;
  page.Set({{3, 1}});
  // Were the second condition read, its ten operands would raise the overflow message.
  EXPECT_EQ(page.Build("<O (%3 = 1) >{a}<o %1%1%1%1%1%1%1%1%1%1>{b}<G>"),
            std::vector<std::string>{"text \"a\""});
}

TEST(Commands, RandomSetStaysInRangeAndReachesEveryValue) {
  ScriptPage page;
  bool seen[3] = {};
  // Sixty seeds are enough here for every one of variable 39's three values, 0 to 2, to come up.
  for (uint32_t seed = 0; seed < 60; ++seed) {
    page.random.Seed(seed);
    page.Build("<R %39 z>");
    const int value = page.Value(39);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 2);
    seen[value] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// Seed 1 draws 41, 18467, 6334; "games" has 100 values.
TEST(Commands, RandomSetTakesTheDrawModuloValueCount) {
  ScriptPage page;
  page.random.Seed(1);
  // The seed is set once, so the draws go on from build to build: 41 mod 100 is 41, 18467 mod 100
  // is 67, and 6334 mod 100 is 34.
  for (int expected : {41, 67, 34}) {
    page.Build("<R %23 z>");
    EXPECT_EQ(page.Value(23), expected);
  }
}

TEST(Commands, PossessionHotwordWaitsForTheClick) {
  ScriptPage page;
  page.Build("<N %5 \"take\" 20>");
  // The build only makes the hotword; after the click the variable holds 1 and the navigator
  // records a single Follow visit to 21.
  EXPECT_EQ(page.Value(5), 0);
  page.engine.RunHotword(5000, "");
  EXPECT_EQ(page.Value(5), 1);
  EXPECT_EQ(page.navigator.visits, (std::vector<Visit>{{21, book::GotoMode::Follow}}));
}

TEST(Commands, SavedRestartMakesButtonAndShowsItsBlock) {
  ScriptPage page;
  page.reading.engine().returnParagraph = 210;
  page.Build("<s *3>");
  EXPECT_TRUE(book::RestartValid(page.reading, 3));
  // With returnParagraph at 210, the saved point refers to paragraph 209.
  EXPECT_EQ(book::RestartParagraphRef(page.reading, 3), 209);
  // The point's label and a blank follow the button as text.
  EXPECT_EQ(page.Build("<u *3 \"Again\">{<U>}<G>"),
            (std::vector<std::string>{"button 0 \"Again\"", "text \"Third \"", "break"}));
  EXPECT_EQ(page.engine.hotwords()[0].action, HotwordAction::Restart);
  EXPECT_EQ(page.engine.hotwords()[0].restartPoint, 3);
}

TEST(Commands, SaveOutsideTableIsIgnored) {
  ScriptPage page;
  page.Build("<s *7><s *-1><s>");
  // Points 7 and -1 lie outside the table, so only the bare <s> takes effect.
  for (int k = 1; k < 4; ++k) EXPECT_FALSE(book::RestartValid(page.reading, k));
  EXPECT_TRUE(book::RestartValid(page.reading, 0)) << "<s> reads point 0";
}

TEST(Commands, NextAndPrevLinks) {
  ScriptPage page;
  page.Build("<n 5><p7>");
  EXPECT_EQ(page.navigator.next, 5);
  EXPECT_EQ(page.navigator.prev, 7);
  // <p7> shows that no blank is needed; two blanks leave the next link at 0.
  page.Build("<n  5>");
  EXPECT_EQ(page.navigator.next, 0) << "a second blank spoils the number";
}

TEST(Commands, SoundFollowsTheSetting) {
  ScriptPage page;
  page.Build("<A 0><A1><C>");
  // With sound off, each <A> is skipped and only <C>'s stop reaches the sound.
  EXPECT_EQ(page.sound.calls, std::vector<std::string>{"stop"}) << "sound off: only the stop";
  page.sound.calls.clear();
  page.reading.SetSoundOn(true);
  page.Build("<A 0><A1><A 9><C>");
  EXPECT_EQ(page.sound.calls,
            (std::vector<std::string>{"play \"chime\"", "play \"\"", "play \"\"", "stop"}));
}

TEST(Commands, HotwordTableOverflow) {
  ScriptPage page;
  std::string markup;
  for (int i = 0; i < 99; ++i) markup += "<M \"b\" 1>";
  // Ninety-nine hotwords stay within the table, so no message is reported.
  page.Build(markup);
  EXPECT_TRUE(page.reporter.messages.empty());

  markup += "<M \"hundredth\" 2><U><O (%3 = 0) >{<E>{x}<o (%3 = 0) >{y}}<M \"dropped\" 3><R %3 4>";
  // The markup is built again from its start, so the 99 earlier hotwords come first once more.
  const auto lines = page.Build(markup);
  // Reported by the hundredth hotword, <U>, the dropped hotword and <R>; not by the
  // conditional commands in between.
  const std::string overflow = "message \"Hotwords structure array overflow\"";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), overflow), 4);
  EXPECT_EQ(page.engine.hotwords().count(), 100);
  EXPECT_EQ(page.controls.buttons.size(), 100u) << "no control for a hotword with no place";
  // The table is full at 100 entries, the hundredth among them, and the dropped hotword is not
  // added.
  EXPECT_EQ(page.engine.hotwords()[99].target, 2);
  EXPECT_EQ(page.Value(3), 4) << "an immediate assignment still takes effect";
}

}  // namespace
}  // namespace qf::script::test
