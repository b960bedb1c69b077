/*
 * Drives the script condition evaluator through table-driven cases and two exhaustive truth-table
 * checks. Each case stores variables on a fresh ScriptPage, wraps the condition in an if/else
 * paragraph through Holds, and compares which block ran and which reporter messages appeared. The
 * cases pin comparison edges, left-to-right grouping with no precedence, ignored minus signs and
 * inner negations, and the limits of the operand and operator stacks. A last test drives
 * ConditionStack alone through its full and empty behaviour.
 */
#include <string>

#include "script/condition_stack.h"
#include "script/conditions.h"
#include "tests/script/script_page.h"

namespace qf::script::test {
namespace {

// One parameterised case: values are (variable, value) pairs stored before the build, holds says
// whether the T block must run, and messages is the exact reporter output expected, in order.
struct ConditionCase {
  const char* name;
  std::vector<std::pair<int, int>> values;
  std::string condition;
  bool holds;
  std::vector<std::string> messages;
};

// Lets googletest print a failing case as its condition text instead of the struct's raw bytes.
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.condition; }

// Evaluates a condition the way the book uses one: an if with a block and an else.
bool Holds(ScriptPage& page, const std::string& condition) {
  // The T block runs when the condition holds and the F block after <E> otherwise; only the first
  // T or F line decides the result.
  const auto lines = page.Build("<O " + condition + ">{T}<E>{F}<G>");
  for (const std::string& line : lines)
    if (line == "text \"T\"" || line == "text \"F\"") return line == "text \"T\"";
  // Reached when the scan printed neither block; the case fails here and the false it returns lets
  // the holds check report as well.
  ADD_FAILURE() << "neither block ran for " << condition;
  return false;
}

// Read after Holds, so a case sees only the messages of its own build, which ScriptPage::Build
// clears first.
std::vector<std::string> Messages(const ScriptPage& page) { return page.reporter.messages; }

class Conditions : public testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, Evaluate) {
  ScriptPage page;
  page.Set(GetParam().values);
  EXPECT_EQ(Holds(page, GetParam().condition), GetParam().holds);
  EXPECT_EQ(Messages(page), GetParam().messages);
}

// Variable 16 at index 2, 2 at 3, 24 and 41 at 1, 18 at 0.
const std::vector<std::pair<int, int>> kWorked = {{16, 2}, {2, 3}, {24, 1}, {41, 1}, {18, 0}};

// OrSkipsTheRest: variable 2 is 3, so the first test already holds and the chain gives true even
// though variable 144 is not set here. OrAppliedAtClose: 18 is 0 and fails, 2 is 3 and passes, so
// the or gives true. NotOutsideGroup: 3 = 1 fails and the negation makes it hold.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Conditions,
    testing::Values(
        ConditionCase{"Greater", kWorked, "(%16 x 0)", true, {}},
        ConditionCase{"Equal", kWorked, "(%2 = 1)", false, {}},
        ConditionCase{"VariableAgainstVariableAnd", kWorked, "(%24 = %41) & (%24 = 0)", false, {}},
        ConditionCase{"OrSkipsTheRest", kWorked, "(%2 x 0) | (%18 x 0) | ((%144 x 0) & (%140 y 25))",
                      true, {}},
        ConditionCase{"OrAppliedAtClose", kWorked, "(%18 x 0) | (%2 x 0)", true, {}},
        ConditionCase{"NotOutsideGroup", kWorked, "!(%2 = 1)", true, {}}),
    [](const auto& c) { return std::string(c.param.name); });

// Each comparison at its edge: the value one below, equal to and one above the other side,
// against a number and against a variable (variable 16 at index 2; 24 and 41 both at 1).
INSTANTIATE_TEST_SUITE_P(
    ComparisonEdges, Conditions,
    testing::Values(ConditionCase{"GreaterThanOneBelow", kWorked, "(%16 x 1)", true, {}},
                    ConditionCase{"GreaterThanEqual", kWorked, "(%16 x 2)", false, {}},
                    ConditionCase{"GreaterThanOneAbove", kWorked, "(%16 x 3)", false, {}},
                    ConditionCase{"LessThanOneBelow", kWorked, "(%16 y 1)", false, {}},
                    ConditionCase{"LessThanEqual", kWorked, "(%16 y 2)", false, {}},
                    ConditionCase{"LessThanOneAbove", kWorked, "(%16 y 3)", true, {}},
                    ConditionCase{"EqualToOneBelow", kWorked, "(%16 = 1)", false, {}},
                    ConditionCase{"EqualToEqual", kWorked, "(%16 = 2)", true, {}},
                    ConditionCase{"EqualToOneAbove", kWorked, "(%16 = 3)", false, {}},
                    ConditionCase{"GreaterThanEqualVariable", kWorked, "(%24 x %41)", false, {}},
                    ConditionCase{"LessThanEqualVariable", kWorked, "(%24 y %41)", false, {}},
                    ConditionCase{"GreaterThanSmallerVariable", kWorked, "(%16 x %24)", true, {}},
                    ConditionCase{"LessThanLargerVariable", kWorked, "(%24 y %16)", true, {}},
                    ConditionCase{"NegativeGreaterThanEqualNegative", {{19, -3}, {20, -3}}, "(%19 x %20)", false, {}},
                    ConditionCase{"NegativeLessThanEqualNegative", {{19, -3}, {20, -3}}, "(%19 y %20)", false, {}},
                    ConditionCase{"NegativeEqualToEqualNegative", {{19, -3}, {20, -3}}, "(%19 = %20)", true, {}}),
    [](const auto& c) { return std::string(c.param.name); });

// With only variable 4 at 1 the grouped or holds and the result follows 6 y 10: 9 passes, 10
// fails. -1 compares as 1. A ! inside the group has no effect, and without parentheses the result
// is the right-hand number. Nine entries in either stack pass silently; the tenth reports once,
// and 200 operators plus 12 operands give one message per stack.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Conditions,
    testing::Values(
        ConditionCase{"GroupedOrThenAnd", {{4, 1}, {6, 9}}, "((%3 = 1) | (%4 = 1) | (%5 = 1)) & (%6 y 10)",
                      true, {}},
        ConditionCase{"GroupedOrThenAndFailsOnRight", {{4, 1}, {6, 10}},
                      "((%3 = 1) | (%4 = 1) | (%5 = 1)) & (%6 y 10)", false, {}},
        ConditionCase{"GroupedOrThenAndFailsOnLeft", {{6, 2}},
                      "((%3 = 1) | (%4 = 1) | (%5 = 1)) & (%6 y 10)", false, {}},
        ConditionCase{"MinusIgnored", {{19, 1}}, "(%19 = -1)", true, {}},
        ConditionCase{"MinusIgnoredNotMinusOne", {{19, -1}}, "(%19 = -1)", false, {}},
        ConditionCase{"NotInsideGroupNeverApplied", {{1, 1}}, "(!%1 = 1)", true, {}},
        ConditionCase{"NoParenthesesGivesRightHandNumber", {{1, 0}}, "%1 = 1", true, {}},
        ConditionCase{"SignedLess", {{19, -3}}, "(%19 y 0)", true, {}},
        ConditionCase{"Possessed", {{5, 3}}, "(%5 X)", true, {}},
        ConditionCase{"PossessedPrefix", {{5, 256}}, "(X %5)", false, {}},
        ConditionCase{"Empty", {}, "", false, {}},
        ConditionCase{"LeftOverComparisonEndsReduction", {{1, 1}, {2, 1}}, "(%1 = (%2))", true, {}},
        ConditionCase{"NineOperandsAreSilent", {}, "%1%1%1%1%1%1%1%1%1", true, {}},
        ConditionCase{"TenthOperandOverflows", {}, "%1%1%1%1%1%1%1%1%1%1", true,
                      {"Operands stack overflow"}},
        ConditionCase{"NineOperatorsAreSilent", {}, "!!!!!!!!!", false, {}},
        ConditionCase{"TenthOperatorOverflows", {}, "!!!!!!!!!!", false, {"Operators stack overflow"}},
        ConditionCase{"ManyMoreEntriesReportOnce", {}, std::string(200, '!') + "(%1%1%1%1%1%1%1%1%1%1%1%1)",
                      true, {"Operators stack overflow", "Operands stack overflow"}},
        ConditionCase{"RightHandWithoutLeft", {}, "(= 1)", false,
                      {"Can't remove an operand from an empty stack!"}}),
    [](const auto& c) { return std::string(c.param.name); });

// Walks all 16 settings of four variables and compares with the same chain written in C++ with
// left-to-right grouping.
TEST(ConditionsAgree, ShortCircuitMatchesLeftToRight) {
  const std::string condition = "(%2 x 0) | (%18 x 0) | ((%144 x 0) & (%140 y 25))";
  for (int bits = 0; bits < 16; ++bits) {
    // Bits 0 to 2 give variables 2, 18 and 144 as 0 or 1, and bit 3 puts variable 140 at 24 or 25,
    // either side of the y 25 boundary; bits = 12 gives 0, 0, 1 and 24, so only the grouped
    // right-hand side holds.
    const int v2 = bits & 1, v18 = bits >> 1 & 1, v144 = bits >> 2 & 1, v140 = bits & 8 ? 24 : 25;
    ScriptPage page;
    page.Set({{2, v2}, {18, v18}, {144, v144}, {140, v140}});
    const bool expected = ((v2 > 0) || (v18 > 0)) || ((v144 > 0) && (v140 < 25));
    EXPECT_EQ(Holds(page, condition), expected) << "variables " << v2 << v18 << v144 << " " << v140;
    // A short circuit must leave no stack misuse behind, so no setting may report a message.
    EXPECT_TRUE(page.reporter.messages.empty());
  }
}

// Inside parentheses, a group passed over by a short circuit must leave the depth as it
// found it, or a `!` waiting outside is applied before the rest of the chain is read.
TEST(ConditionsAgree, NegatedChainsMatchLeftToRight) {
  struct Chain {
    std::string condition;
    bool (*plain)(bool a, bool b, bool c);
  };
  // The plain functions group left to right with no precedence of & over |, as in the third chain;
  // the last nests a double parenthesis around a longer chain.
  const Chain chains[] = {
      {"!((%1 x 0) | (%2 x 0) | (%3 x 0))", [](bool a, bool b, bool c) { return !(a || b || c); }},
      {"!((%1 x 0) & (%2 x 0) & (%3 x 0))", [](bool a, bool b, bool c) { return !(a && b && c); }},
      {"!((%1 x 0) | (%2 x 0) & (%3 x 0))", [](bool a, bool b, bool c) { return !((a || b) && c); }},
      {"(%3 x 0) & !((%1 x 0) | (%2 x 0) | (%1 x 0)) | (%2 x 0)",
       [](bool a, bool b, bool c) { return (c && !(a || b || a)) || b; }},
      {"!(((%1 x 0) | (%2 x 0) | (%3 x 0) | (%1 x 0) | (%2 x 0)))",
       [](bool a, bool b, bool c) { return !(a || b || c); }},
  };
  for (const Chain& chain : chains) {
    for (int bits = 0; bits < 8; ++bits) {
      // Each bit becomes one variable as 0 or 1, so x 0 holds exactly when that bit is set.
      const bool a = bits & 1, b = bits & 2, c = bits & 4;
      ScriptPage page;
      page.Set({{1, a}, {2, b}, {3, c}});
      EXPECT_EQ(Holds(page, chain.condition), chain.plain(a, b, c))
          << chain.condition << " with " << a << b << c;
      EXPECT_TRUE(page.reporter.messages.empty()) << chain.condition;
    }
  }
}

// Nine pushes are silent; the tenth reports "full" but is kept, and the eleventh is dropped with
// no second message. Ten pops then empty the stack silently, and one more reports "empty" and
// returns the bottom slot, the first entry pushed with depth 0, while the count stays at 0.
TEST(ConditionStackLimits, TenthKeptEleventhDroppedEmptyPopReadsBottom) {
  RecordingReporter reporter;
  ConditionStack<OperatorEntry> stack("full", "empty");
  stack.Reset();
  for (int i = 0; i < 9; ++i) stack.Push({'!', i}, reporter);
  EXPECT_TRUE(reporter.messages.empty());
  stack.Push({'&', 9}, reporter);
  EXPECT_EQ(reporter.messages, std::vector<std::string>{"full"});
  stack.Push({'|', 10}, reporter);
  EXPECT_EQ(stack.count(), 10);
  EXPECT_EQ(stack.Top().op, '&');
  for (int i = 0; i < 10; ++i) stack.Pop(reporter);
  EXPECT_EQ(reporter.messages.size(), 1u);
  const OperatorEntry bottom = stack.Pop(reporter);
  EXPECT_EQ(reporter.messages.back(), "empty");
  EXPECT_EQ(bottom.depth, 0) << "an empty stack yields its bottom entry";
  EXPECT_EQ(stack.count(), 0);
}

}  // namespace
}  // namespace qf::script::test
