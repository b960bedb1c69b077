// What bookc finds when it reads each page as the reader would: commands, conditions,
// numbers beyond their tables, text never shown, pages never reached. Each fault case is
// a small page in a small book, with the exact place and a part of the message.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/tools/compiled_book.h"

namespace qf::test {
namespace {

using Files = std::map<std::string, std::string>;

// Three variables, three pictures, two restart points, one sound, and the pages the
// cases link to, so that a correct page compiles without a word.
Files SmallBook(const std::string& page2) {
  // Page 2 is the only page that varies. The tables hold variables 0 to 2, pictures 0 to 2,
  // restart points 0 and 1 and sound 0, which are the bounds the fault messages quote. Every
  // describe=2 and each restart entry "2" points at paragraph 3, as describe=29 below points at
  // 30, so page 3 is reached whatever page 2 holds, while page 4 is reached only through a link on
  // page 2.
  return {{"variables.txt", "0 number \"Turns\" 11 describe=2\n"
                            "1 text \"Health\" \"dead\" \"hurt\" \"well\" describe=2\n"
                            "2 picture \"Gem\" 0 1 2 describe=2\n"},
          {"pictures.txt", "0 1100 1 1\n1 1101 1 1\n2 1102 1 1\n"},
          {"restarts.txt", "0 2 \"\"\n1 2 \"\"\n"},
          {"sounds.txt", "0 -\n"},
          {"paragraphs/2.qf", page2},
          {"paragraphs/3.qf", "<M \"back\" @2> <G>"},
          {"paragraphs/4.qf", "<M \"back\" @2> <G>"}};
}

struct Fault {
  const char* what;
  const char* page2;     // markup of paragraphs/2.qf
  const char* where;     // "line:column"
  const char* fragment;  // part of the message after "error: "
};

// Every case is a single page 2 markup. The comments split the cases into targets, table bounds,
// conditions, command forms, and text the reader never shows.
const Fault kFaults[] = {
    // Targets.
    {"a raw target past 250", "<M \"Go\" 250> <G>", "1:9", "'250' is a target outside the book"},
    {"a negative target", "\n  <n -1>", "2:6", "'-1' is a target outside the book"},
    {"a target left out", "<M \"Go\"> <G>", "1:8", "expected a target before the end of the command"},
    {"every target of a chance is read", "<d \"Try\" (30) @3 (20) 251 @4> <G>", "1:23",
     "'251' is a target outside the book"},
    {"the else target of typed answers", "<S (yes) @3 (no) @4 300> <G>", "1:21",
     "'300' is a target outside the book"},
    // Tables.
    {"a picture beyond the table", "<V 3> <G>", "1:4", "'3' names picture 3, beyond the table: "
                                                       "the picture table holds pictures 0 to 2"},
    {"a picture button beyond it", "<M\n$7 @3> <G>", "2:1", "'$7' names picture 7"},
    {"a restart point beyond the table", "<s *2> <G>", "1:4",
     "'*2' names restart point 2, beyond the table: the restart point table holds restart "
     "points 0 to 1"},
    {"a restart button beyond it", "<u *9 \"Again\">{<U>} <G>", "1:4", "'*9' names restart point 9"},
    {"a sound beyond the table", "<A 1> <G>", "1:4", "'1' names sound 1"},
    // Conditions.
    {"a ')' missing", "<O (%1 = 1 >{x}<G>", "1:12", "expected ')'"},
    {"a comparison without parentheses", "<O %1 = 1 >{x}<G>", "1:4",
     "a comparison stands in parentheses"},
    {"'!' inside the parentheses", "<O (!%1 = 1) >{x}<G>", "1:6", "'!' before a group"},
    {"a negative number", "<O (%0 = -1) >{x}<G>", "1:10", "a '-' is skipped in conditions"},
    {"a doubled operator", "<O (%0 == 1) >{x}<G>", "1:9", "expected a number or a variable"},
    {"a word for a number", "<O (%1 = one) >{x}<G>", "1:10", "'o' has no meaning in a condition"},
    {"two terms without '&' or '|'", "<O (%0 = 1) (%1 = 1) >{x}<G>", "1:13",
     "expected '&', '|' or the end of the condition"},
    {"a number past 16 bits", "<o (%0 x 40000) >{x}<G>", "1:10", "numbers in conditions run up"},
    {"'%' without its number", "<O (% = 1) >{x}<G>", "1:5", "'%' without a variable number"},
    {"an empty condition", "<O >{x}<G>", "1:4", "the condition is empty"},
    // Commands.
    {"an unknown letter", "text <X 5> more <G>", "1:7", "unknown command letter 'X'"},
    {"a blank before the letter", "<M \"Go\" @3>\n< G>", "2:2", "starts with its letter"},
    {"an empty command", "a <> b <G>", "1:4", "an empty command '<>' does nothing"},
    {"a word the reader ignores", "<G now>", "1:4",
     "'<G now>': 'now' at the end of the command is ignored by the reader"},
    {"a second target", "<M \"Go\" @3 @4> <G>", "1:12", "'@4' at the end of the command is ignored"},
    {"a caption without quotes", "<M Go @3> <G>", "1:4", "the reader makes no button here"},
    {"z for r", "<r %0 z> <G>", "1:7", "'z' draws a random value for R only"},
    {"no value to set", "<R %0 \"Go\" @3> <G>", "1:7", "expected a value here"},
    {"no variable to print", "<l 3> <G>", "1:3", "expected a variable, which starts with '%'"},
    {"a caption too long for the reader",
     "<M \"A caption that goes on and on, far longer than any button could ever show, and then "
     "a good deal more\" @3> <G>",
     "1:5", "a caption holds at most 99 characters"},
    {"an answer too long to match", "<S (abcdefghijklmnopqrst) @3 @4> <G>", "1:5",
     "an answer holds at most 19 characters"},
    // Blocks and text the reader never shows.
    {"a skip count past its block", "<O (%0 = 1) >5{coin}<G>", "1:14",
     "the skip count 5 runs past the block's '}': the block holds 4 characters"},
    {"a skip count counting the source's blanks", "<O (%0 = 1) >5{a\n\n  b}<G>", "1:14",
     "the block holds 3 characters"},
    {"text after the last command", "shown <G> never seen", "1:11",
     "'never seen' after the paragraph's last command is never shown"},
    {"a block after the last command", "<G>\n<O (%0 = 1) >{at the end}", "2:15",
     "'at the end' after the paragraph's last command"},
    {"text after a block's end", "<O (%0 = 1) >{<U>} tail", "1:20", "'tail' after the"},
    {"text between a condition and its block", "<O (%0 = 1) > some words {x}<G>", "1:15",
     "'some words' between a conditional command and its '{' is never shown"},
    {"a block forgotten", "<E> no block here <G>", "1:5", "'no block here' between a conditional"},
    {"a '>' in the text", "a -> b <G>", "1:4", "a '>' outside a command is never shown"},
    {"a title never closed", "<H>Title <G>", "1:1", "'<H>' opens a title that no '<J>' closes"},
};

// A case passes when no book file is written and at least one error begins with the exact
// "file:line:column: error: " prefix and also contains the fragment. Further errors, and any
// warnings, do not fail it.
TEST(BookcChecks, FaultsTheReaderWouldMeetAreErrorsAtTheirPlace) {
  for (const Fault& f : kFaults) {
    compiler::CompileResult r = compiler::CompileBook({SmallBook(f.page2)});
    EXPECT_TRUE(r.file.empty()) << f.what;
    std::string where = std::string("paragraphs/2.qf:") + f.where + ": error: ";
    bool found = false;
    // rfind with a start position of 0 can only match at position 0, so this is a starts-with test
    // for the place prefix.
    for (const std::string& e : r.errors)
      found = found || (e.rfind(where, 0) == 0 && e.find(f.fragment) != std::string::npos);
    EXPECT_TRUE(found) << f.what << ": wanted " << where << "..." << f.fragment << " in"
                       << JoinedErrors(r);
  }
}

// Page 2 prints %2, which is within the table, so the only error comes from the appended variable
// 3, which lists picture 3 when the table ends at 2.
TEST(BookcChecks, PictureVariablesShowOnlyPicturesOfTheTable) {
  Files book = SmallBook("<l %2> <G>");
  book["variables.txt"] += "3 picture \"Flame\" 2 3 describe=2\n";
  compiler::CompileResult r = compiler::CompileBook({book});
  ASSERT_EQ(r.errors.size(), 1u) << JoinedErrors(r);
  // The appended variable stands on the fourth line of variables.txt, and the error points at its
  // first column.
  EXPECT_EQ(r.errors[0], "variables.txt:4:1: error: variable 3 shows picture 3, beyond the "
                         "picture table (pictures 0 to 2)");
}

// Every command of the reader in every argument form it takes, as a finished book writes
// them: none of it may be refused, or correct pages could not be built.
TEST(BookcChecks, AcceptsEveryCommandInEveryForm) {
  // This page also links to pages 3 and 4, so both are reached. That matters because the test
  // requires zero warnings as well as success.
  const char* page =
      "<H>Every command<a>at once<J><F>\n"
      "<A 0> <A0> <C> <B>bold<D> <I> <K> <Y> <T> <U> <P> <W 1> <W2> <W 0>\n"
      "<V 2> <V2> <v 1> <v1> <l %0> <l %1> <l %2> You hold <l %0> gems.\n"
      "<R %0 5> <R %1 z> <R %0 -%2> <R %0 %2> <r %0 1> <r %0 -1> <r %0 %2> <r %0 -%2>\n"
      "<R %1 2 \"heal\" @3> <R %2 0 $1 @3> <r %2 1 %2 @3> <R %0 1 %0 @4> <R %0 z \"roll\" @3>\n"
      "<N %0> <Q %0> <N %0 \"take\" @3> <Q %0 $2 @4> <N %1 %1 @3>\n"
      "<M \"Continue\" @3> <M$0 @4> <M %2 @3> <g \"help\" @4> <m \"again\" @3>\n"
      "<L \"Jump\" (12) @3 @4> <L \"Jump\" (12) @3 (3) @4 @3>\n"
      "<d \"Search\" (30) @3 (20) @4 @3> <d \"Search\" (30) @3 (20) @4 (10) @2 @3>\n"
      "<S (yes) @3 @4> <S (yes) @3 (y) @3 @4> <S (fire gem) @3 (gem) @3 (fire) @3 @4>\n"
      "<n @3> <p @4> <n3> <s *0 > <s *1> <u *0 \"Return\">{<U>} <u *1 \"Again\" @3>{<U>}\n"
      "<O (%0 x 0) | (%1 x 0) | ((%2 x 0) & (%0 y 25)) >{a}\n"
      "<o (%0 = %2) & (%0 = 0) >{b} <o !(%1 = 1) >{c} <o (%0 X) >{d} <o (X %0) >{e}\n"
      "<E> {f} <O (%0 = 1) >4{coin}<E>{coins} <O ((%0 = 1) | (%1 = 2)) & (%2 y 10)>{g}\n"
      "A passage of plain words, quoted \"speech\" and all, ends before the last command.\n"
      "<G>";
  compiler::CompileResult r = compiler::CompileBook({SmallBook(page)});
  EXPECT_TRUE(r.ok()) << JoinedErrors(r);
  EXPECT_TRUE(r.warnings.empty()) << r.warnings.size() << " warnings, the first: "
                                  << (r.warnings.empty() ? "" : r.warnings[0]);
}

// Pending text goes out at every '<' and, outside a title, whenever it grows past 150
// characters at a blank; only what is left after that is lost.
TEST(BookcChecks, OnlyTextTheReaderNeverFlushesIsReported) {
  std::string passage;
  for (int i = 0; i < 20; ++i) passage += "word" + std::to_string(i % 10) + "abcd ";  // 200 characters
  compiler::CompileResult r = compiler::CompileBook({SmallBook("<G>\n" + passage)});
  // Word 16 starts at column 161. Its digit is 6, since digits repeat every ten words, which gives
  // the quoted start of the lost text.
  ASSERT_EQ(r.errors.size(), 1u) << JoinedErrors(r);
  // The first 151 characters end in a blank and are shown; the lost rest starts at word 16.
  EXPECT_EQ(r.errors[0].rfind("paragraphs/2.qf:2:161: error: 'word6abcd word7abcd", 0), 0u) << r.errors[0];

  // Inside a title the length rule does not apply; the whole passage waits for <J>, whose '<'
  // sends it out, so nothing is left over after the last command.
  compiler::CompileResult title = compiler::CompileBook({SmallBook("<G>\n<H>" + passage + "<J>")});
  EXPECT_TRUE(title.ok()) << "a title goes out whole at <J>" << JoinedErrors(title);
}

// Reachability runs from page 2 through links, the chance roll's targets, the typed answer's
// targets, descriptions and restart points. Page 70 is empty, so it draws no warning, and pages
// 160 and 185 are expected to pass without a warning although no page here links to them.
TEST(BookcChecks, MissingAndUnreachablePagesAreWarningsAndTheBookIsWritten) {
  Files book = {
      {"variables.txt", "0 number \"n\" 2 describe=29\n"},  // describes paragraph 30
      {"restarts.txt", "0 39 \"\"\n"},                      // resumes at paragraph 40
      {"paragraphs/2.qf", "<M \"on\" @20> <d \"roll\" (50) @21 @22> <G>"},
      {"paragraphs/20.qf", "<n @23> <p @2> <G>"},
      {"paragraphs/21.qf", "<S (a) @24 @2> <G>"},
      {"paragraphs/22.qf", "<u *0 \"again\" @50>{<U>} <G>"},  // a restart button's target is not followed
      {"paragraphs/23.qf", "<G>"},
      {"paragraphs/24.qf", "<G>"},
      {"paragraphs/30.qf", "<M \"more\" @31> <G>"},
      {"paragraphs/31.qf", "<G>"},
      {"paragraphs/40.qf", "<M \"on\" @41> <G>"},
      {"paragraphs/41.qf", "<G>"},
      {"paragraphs/50.qf", "<G>"},
      {"paragraphs/60.qf", "<M \"to a page not written\" @61> <G>"},
      {"paragraphs/62.qf", "<G>"},  // only page 61, not written yet, would lead here
      {"paragraphs/70.qf", ""},     // empty: nothing to miss
      {"paragraphs/160.qf", "<G>"},
      {"paragraphs/185.qf", "<G>"},
  };
  // Warnings alone do not stop the compile, so the book file is still written.
  compiler::CompileResult r = compiler::CompileBook({book});
  EXPECT_TRUE(r.ok()) << JoinedErrors(r);
  EXPECT_FALSE(r.file.empty());
  const std::set<std::string> expected = {
      "paragraphs/50.qf:1:1: warning: paragraph 50 cannot be reached: no link, menu entry, "
      "description or restart point leads to it",
      "paragraphs/60.qf:1:1: warning: paragraph 60 cannot be reached: no link, menu entry, "
      "description or restart point leads to it",
      "paragraphs/60.qf:1:28: warning: '@61' leads to paragraph 61, which has no file",
      "paragraphs/62.qf:1:1: warning: paragraph 62 cannot be reached: no link, menu entry, "
      "description or restart point leads to it",
  };
  // Compared as sets, so the order in which warnings are reported does not matter.
  EXPECT_EQ(std::set<std::string>(r.warnings.begin(), r.warnings.end()), expected);
}

TEST(BookcChecks, FixtureBooksMayTurnThePageChecksOff) {
  Files odd = SmallBook("<X> text never shown");
  EXPECT_FALSE(compiler::CompileBook({odd}).ok());
  // With checkMarkup off, the unknown letter <X> and the text after it are both accepted, and no
  // warnings are produced.
  compiler::CompileResult unchecked = compiler::CompileBook({odd}, {.checkMarkup = false});
  EXPECT_TRUE(unchecked.ok()) << JoinedErrors(unchecked);
  // %7 names a variable outside SmallBook's three, and this is still refused.
  EXPECT_TRUE(unchecked.warnings.empty());
  // The source's own form is still checked.
  EXPECT_FALSE(compiler::CompileBook({SmallBook("<l %7>")}, {.checkMarkup = false}).ok());
}

}  // namespace
}  // namespace qf::test
