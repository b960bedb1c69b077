// The named forms %{Name} and @N: a book written with them is the same book as one
// written with raw numbers, byte for byte, and a form never runs into the characters
// after it to name something else.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/tools/compiled_book.h"

namespace qf::test {
namespace {

using Files = std::map<std::string, std::string>;

constexpr const char* kVariables =
    "0 text \"Fire Gems Owned\" \"none\" \"one\" \"two\"\n"
    "1 number \"Health\" 26\n"
    "2 picture \"gem 1 - 3 choice\" 5 6 7\n"
    "3 number \"Turns\" 11\n"
    "4 number \"health\" 3\n";

std::string Pictures(int count) {
  std::string lines;
  for (int p = 0; p < count; ++p) lines += std::to_string(p) + " " + std::to_string(1100 + p) + " 1 1\n";
  return lines;
}

Files Book(const std::string& paragraph2, const std::string& paragraph3) {
  return {{"variables.txt", kVariables},
          {"pictures.txt", Pictures(8)},
          {"paragraphs/2.qf", paragraph2},
          {"paragraphs/3.qf", paragraph3}};
}

TEST(BookcNames, NamedAndRawMarkupCompileToTheSameImage) {
  // Every argument form that takes a variable or a target, a name wrapped over a line
  // end, a name that differs from another only in case, and named forms that stay as
  // written: inside a quoted caption, a typed answer and outside commands.
  Files raw = Book(
      "<H>Names<J><F> <R %1 25> <r %3 -%1> <R %0 z> <l %0> <N %0 \"take\" 6>\n"
      "<O (%0 x 0) & (%1 = %3) | !(%2 X) >{yes}<E>{no}\n"
      "<M \"Continue\" 242> <M $5 9> <M %2 9> <g \"help\" 154> <m \"again\" 2>\n"
      "<r %2 1 %2 2> <d \"Search\" (30) 50 (20) 51 60> <L \"Jump\" (12) 40 41>\n"
      "<S (yes) 20 (y) 20 30> <S (at@5 or 100%200) 20 30> <n 3> <p 1> <M \"100% at @5\" 4>\n"
      "Mail me @5 for 100% more. <G>",
      "<o (%4 y 2) >{<l %4>}<R %3 %1> <G>");
  Files named = Book(
      "<H>Names<J><F> <R %{Health} 25> <r %{Turns} -%{Health}> <R %{Fire Gems Owned} z>\n"
      "<l %{Fire Gems Owned}> <N %{Fire\n"
      "  Gems Owned} \"take\" @7>\n"
      "<O (%{Fire Gems Owned} x 0) & (%{Health} = %{Turns}) | !(%{gem 1 - 3 choice} X) >{yes}<E>{no}\n"
      "<M \"Continue\" @243> <M $5 @10> <M %{gem 1 - 3 choice} @10> <g \"help\" @155>\n"
      "<m \"again\" @3>\n"
      "<r %{gem 1 - 3 choice} 1 %2 @3> <d \"Search\" (30) @51 (20) @52 @61> <L \"Jump\" (12) @41 @42>\n"
      "<S (yes) @21 (y) @21 @31> <S (at@5 or 100%200) @21 @31> <n @4> <p @2>\n"
      "<M \"100% at @5\" @5>\n"
      "Mail me @5 for 100% more. <G>",
      "<o (%{health} y 2) >{<l %4>}<R %{Turns} %{Health}> <G>");
  compiler::CompileResult fromRaw = compiler::CompileBook({raw});
  compiler::CompileResult fromNamed = compiler::CompileBook({named});
  ASSERT_TRUE(fromRaw.ok()) << JoinedErrors(fromRaw);
  ASSERT_TRUE(fromNamed.ok()) << JoinedErrors(fromNamed);
  EXPECT_EQ(fromNamed.file, fromRaw.file);
}

TEST(BookcNames, OperatorsRightAfterANameInAConditionStayOperators) {
  Files raw = Book("<O (%3x 2) & (%1y%3) | (%0X) >{yes}<G>", "<o (%4=1) >{no}<G>");
  Files named = Book("<O (%{Turns}x 2) & (%{Health}y%{Turns}) | (%{Fire Gems Owned}X) >{yes}<G>",
                     "<o (%{health}=1) >{no}<G>");
  compiler::CompileResult fromRaw = compiler::CompileBook({raw});
  compiler::CompileResult fromNamed = compiler::CompileBook({named});
  ASSERT_TRUE(fromRaw.ok()) << JoinedErrors(fromRaw);
  ASSERT_TRUE(fromNamed.ok()) << JoinedErrors(fromNamed);
  EXPECT_EQ(fromNamed.file, fromRaw.file);
}

// The reader reads a number up to the first character that is no digit or sign, and a
// condition passes over letters and goes on adding digits: whatever would join the number
// a form becomes is refused, where the form starts, quoting what was written.
TEST(BookcNames, RefusesWhatWouldJoinTheNumberAFormBecomes) {
  struct Glued {
    const char* markup;
    const char* error;
  };
  const Glued cases[] = {
      {"<O (%{Turns}0 = 0) >{x}<G>",
       "paragraphs/2.qf:1:5: error: '%{Turns}0' would be read as '%30': a digit right after a "
       "named form joins its number"},
      {"x <R %{Fire Gems Owned}3 1> <G>",  // %03 is variable 3, inside the table
       "paragraphs/2.qf:1:6: error: '%{Fire Gems Owned}3' would be read as '%03': a digit right "
       "after a named form joins its number"},
      {"<R %{Turns} 1>\n<r %{Turns} %{Health}+1> <G>",
       "paragraphs/2.qf:2:13: error: '%{Health}+': a '+' right after a named form is read into "
       "its number"},
      {"<M \"Go\" @24-1> <G>",
       "paragraphs/2.qf:1:9: error: '@24-': a '-' right after a named form is read into its number"},
      {"<M \"Go\" 1@5> <G>",
       "paragraphs/2.qf:1:10: error: '1@5' would be read as '14': a digit right before a named "
       "form joins its number"},
      {"<M \"Go\" @24a> <G>",
       "paragraphs/2.qf:1:9: error: '@24a': a letter right after a named form stands where its "
       "number is read; leave a blank after the form"},
      {"<l %{Turns}x> <G>",  // x compares only in a condition
       "paragraphs/2.qf:1:4: error: '%{Turns}x': a letter right after a named form stands where "
       "its number is read; leave a blank after the form"},
      {"<O (%{Turns}z1 = 0) >{x}<G>",  // the condition would pass over z and read %31
       "paragraphs/2.qf:1:5: error: '%{Turns}z': a letter right after a named form stands where "
       "its number is read; leave a blank after the form"},
      {"<O (X %{Turns}1) >{x}<G>",
       "paragraphs/2.qf:1:7: error: '%{Turns}1' would be read as '%31': a digit right after a "
       "named form joins its number"},
  };
  for (const Glued& c : cases) {
    for (const bool checkMarkup : {true, false}) {
      compiler::CompileResult result = compiler::CompileBook({Book(c.markup, "<G>")}, {.checkMarkup = checkMarkup});
      EXPECT_FALSE(result.ok()) << c.markup;
      EXPECT_TRUE(result.file.empty()) << c.markup;
      EXPECT_NE(std::find(result.errors.begin(), result.errors.end(), c.error), result.errors.end())
          << c.markup << (checkMarkup ? "" : " (markup checks off)") << ": wanted\n  " << c.error
          << "\nin" << JoinedErrors(result);
    }
  }
}

}  // namespace
}  // namespace qf::test
