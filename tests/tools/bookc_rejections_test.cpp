// Source that bookc must refuse: each case names the file and line the message must point
// at and a fragment of its wording, and no book file may come out.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <regex>
#include <string>

#include "tests/tools/compiled_book.h"

namespace qf::test {
namespace {

using Files = std::map<std::string, std::string>;

// Describes one source that must be refused. An error matches when it starts with `where`,
// contains `fragment`, and has a column number between `where` and ": error: ".
struct Rejection {
  // This label is printed with every failed expectation, so a failing case can be told apart from
  // the others in the loop.
  const char* what;
  // This is the whole source of the case. Table files left out read as empty, so most cases give
  // only the one file they break, plus whatever table that file refers to.
  Files files;
  const char* where;     // "file:line:"
  const char* fragment;  // part of the message after it
};

std::string ManyVariables(int count) {
  std::string lines;
  for (int v = 0; v < count; ++v) lines += std::to_string(v) + " number \"v\" 2\n";
  return lines;
}

// Each word is six letters plus its line end, seven characters in all. A count of 1000 gives the
// 7,000 characters the too-long case expects to see reported, well past the 5,567 limit.
std::string WordsOfSeven(int count) {  // "abcdef " per word
  std::string text;
  for (int i = 0; i < count; ++i) text += "abcdef\n";
  return text;
}

// Each case is compiled on its own, with the default options. A case passes when at least one of
// its errors matches, so other errors the same source also provokes do not fail it.
const Rejection kRejections[] = {
    // Paragraph files.
    {"two files, one paragraph", {{"paragraphs/7.qf", "<G>"}, {"paragraphs/007.qf", "<G>"}},
     "paragraphs/7.qf:1:", "paragraph 7 is also given by paragraphs/007.qf"},
    {"paragraph 0", {{"paragraphs/0.qf", "<G>"}}, "paragraphs/0.qf:1:", "from 1 to 250"},
    {"paragraph 251", {{"paragraphs/251.qf", "<G>"}}, "paragraphs/251.qf:1:", "from 1 to 250"},
    {"a name that is no number", {{"paragraphs/abc.qf", "<G>"}}, "paragraphs/abc.qf:1:",
     "named by its number"},
    {"a file that is no book source", {{"paragraph/2.qf", "<G>"}}, "paragraph/2.qf:1:",
     "not a book source file"},
    // Markup.
    {"quote open before '>'", {{"paragraphs/2.qf", "Go on.\n<M \"Continue 242>\n<G>"}},
     "paragraphs/2.qf:2:", "double quote is left open"},
    {"quote open at the end", {{"paragraphs/2.qf", "<M \"Continue"}}, "paragraphs/2.qf:1:",
     "double quote is left open"},
    {"command never closed", {{"paragraphs/2.qf", "text\n<B more\ntext"}}, "paragraphs/2.qf:2:",
     "never closed"},
    {"'<' inside a command", {{"paragraphs/2.qf", "<B <U>"}}, "paragraphs/2.qf:1:",
     "'<' inside the command opened on line 1"},
    {"'}' inside a command", {{"paragraphs/2.qf", "<M \"a}b\" 5>"}}, "paragraphs/2.qf:1:",
     "'}' inside the command"},
    {"'}' with no '{'", {{"paragraphs/2.qf", "a\nb}\n<G>"}}, "paragraphs/2.qf:2:",
     "'}' without a '{'"},
    {"'{' never closed", {{"paragraphs/2.qf", "<O (1 = 1) >\n{ yes <G>"}}, "paragraphs/2.qf:2:",
     "'{' never closed"},
    {"nested blocks", {{"paragraphs/2.qf", "{a\n{b}c}"}}, "paragraphs/2.qf:2:",
     "blocks do not nest"},
    {"%n beyond the table",
     {{"variables.txt", "0 number \"a\" 2\n1 number \"b\" 2\n"}, {"paragraphs/2.qf", "x\ny\n<l %2>"}},
     "paragraphs/2.qf:3:", "%2 names a variable beyond the table: the book's variables are %0 to %1"},
    {"%n with no variables", {{"paragraphs/2.qf", "<O (%0 = 1) >{x}"}}, "paragraphs/2.qf:1:",
     "the book has no variables"},
    // Named forms.
    {"an unknown variable name",
     {{"variables.txt", "0 number \"Health\" 26"}, {"paragraphs/2.qf", "x\n<l %{Wealth}>"}},
     "paragraphs/2.qf:2:", "%{Wealth} names no variable of the table"},
    {"a name in the wrong case",
     {{"variables.txt", "0 number \"Health\" 26"}, {"paragraphs/2.qf", "<l %{health}>"}},
     "paragraphs/2.qf:1:", "names keep their case: %{Health}?"},
    {"a name two variables share",
     {{"variables.txt", "0 number \"n\" 2\n1 number \"n\" 2"}, {"paragraphs/2.qf", "<l %{n}>"}},
     "paragraphs/2.qf:1:", "%{n} is ambiguous: variables %0 and %1"},
    {"a name never closed",
     {{"variables.txt", "0 number \"Health\" 26"}, {"paragraphs/2.qf", "<l %{Health>"}},
     "paragraphs/2.qf:1:", "'%{Health' has no closing '}'"},
    {"paragraph @0", {{"paragraphs/2.qf", "<M \"Go\" @0>"}}, "paragraphs/2.qf:1:",
     "'@0' names no paragraph: paragraph numbers run from 1 to 250"},
    {"paragraph @251", {{"paragraphs/2.qf", "\n<n @251>"}}, "paragraphs/2.qf:2:",
     "'@251' names no paragraph"},
    {"'@' without a number", {{"paragraphs/2.qf", "<M \"Go\" @ 5>"}}, "paragraphs/2.qf:1:",
     "'@' must be followed by a paragraph number"},
    {"a NUL byte", {{"paragraphs/2.qf", std::string("a\0b", 3)}}, "paragraphs/2.qf:1:", "NUL byte"},
    {"too long to assemble", {{"paragraphs/2.qf", WordsOfSeven(1000)}}, "paragraphs/2.qf:1:",
     "paragraph 2 assembles to 7,000 characters, more than 5,567"},
    // Variables.
    {"unknown kind", {{"variables.txt", "0 colour \"X\" 1"}}, "variables.txt:1:",
     "unknown variable kind 'colour'"},
    {"numbers for a text variable", {{"variables.txt", "0 text \"X\" 1 2"}}, "variables.txt:1:",
     "texts in double quotes"},
    {"texts for a picture variable", {{"variables.txt", "0 picture \"X\" \"a\""}},
     "variables.txt:1:", "picture numbers"},
    {"number without a count", {{"variables.txt", "0 number \"X\""}}, "variables.txt:1:",
     "has no values"},
    {"number with two counts", {{"variables.txt", "0 number \"X\" 3 4"}}, "variables.txt:1:",
     "exactly one value count"},
    {"empty value list", {{"variables.txt", "0 number \"a\" 2\n1 text \"X\" min=0"}},
     "variables.txt:2:", "has no values"},
    {"a gap in the numbering", {{"variables.txt", "0 number \"a\" 2\n\n2 number \"b\" 2"}},
     "variables.txt:3:", "expected 1, found 2"},
    {"a number given twice", {{"variables.txt", "0 number \"a\" 2\n0 number \"b\" 2"}},
     "variables.txt:2:", "already defined on line 1"},
    {"a 150th variable", {{"variables.txt", ManyVariables(150)}}, "variables.txt:150:",
     "beyond the table"},
    {"describe outside the paragraphs", {{"variables.txt", "0 number \"a\" 2 describe=250"}},
     "variables.txt:1:", "from 0 to 249"},
    // A text or picture variable's value is an index into its values.
    {"a text floor beyond the values", {{"variables.txt", "0 number \"a\" 2\n1 text \"X\" \"a\" \"b\" min=2"}},
     "variables.txt:2:", "min=2 lies outside the 2 values of the text variable"},
    {"a picture floor below them", {{"variables.txt", "0 picture \"X\" 5 6 min=-1"}}, "variables.txt:1:",
     "min=-1 lies outside the 2 values of the picture variable"},
    {"an option before the values", {{"variables.txt", "0 number \"a\" min=1 2"}},
     "variables.txt:1:", "only min= and describe="},
    // Header.
    {"unknown header key", {{"header.txt", "colour: \"red\""}}, "header.txt:1:",
     "unknown header key 'colour'"},
    {"header text without quotes", {{"header.txt", "\ntitle: Glimmer"}}, "header.txt:2:",
     "double quotes"},
    {"paragraph number out of range", {{"header.txt", "current_paragraph: 251"}}, "header.txt:1:",
     "from 1 to 250"},
    {"font size below zero", {{"header.txt", "font_points: -3"}}, "header.txt:1:", "font_points"},
    {"header key twice", {{"header.txt", "tab_step: 1\ntab_step: 2"}}, "header.txt:2:",
     "given twice"},
    {"text never closed", {{"header.txt", "title: \"abc"}}, "header.txt:1:", "text not closed"},
    {"an unknown escape", {{"header.txt", "title: \"a\\n\""}}, "header.txt:1:", "backslash"},
    // Small tables.
    {"an eighth restart point", {{"restarts.txt", "0 1 \"\"\n1 1 \"\"\n2 1 \"\"\n3 1 \"\"\n4 1 \"\"\n"
                                                  "5 1 \"\"\n6 1 \"\"\n7 1 \"\""}},
     "restarts.txt:8:", "beyond the table"},
    {"a label without quotes", {{"restarts.txt", "0 183 Again"}}, "restarts.txt:1:", "expected"},
    {"a picture out of order", {{"pictures.txt", "1 1100 1 1"}}, "pictures.txt:1:",
     "expected 0, found 1"},
    {"a resource id beyond 16 bits", {{"pictures.txt", "0 40000 1 1"}}, "pictures.txt:1:",
     "from 0 to 32767"},
    {"a sound name without quotes", {{"sounds.txt", "0 chime"}}, "sounds.txt:1:", "expected"},
    {"chunk 2", {{"chunks.txt", "chunk 2: 3"}, {"paragraphs/3.qf", "x"}}, "chunks.txt:1:",
     "the chunk must be a whole number from 0 to 1"},
    {"placing a paragraph without a file", {{"chunks.txt", "chunk 0: 3"}}, "chunks.txt:1:",
     "paragraph 3 has no source file"},
    {"placing a paragraph twice",
     {{"chunks.txt", "chunk 0: 3\nchunk 1: 3"}, {"paragraphs/3.qf", "x"}}, "chunks.txt:2:",
     "already placed on line 1"},
    // Picture words.
    {"words for a picture the book lacks", {{"pictures.txt", "0 1704 15 16\n"}, {"picture_words.txt", "1 line \"x\""}},
     "picture_words.txt:1:", "picture 1 is not in pictures.txt"},
    {"a picture's words twice",
     {{"pictures.txt", "0 1704 15 16\n"}, {"picture_words.txt", "0 line \"a\"\n0 own \"b\""}},
     "picture_words.txt:2:", "already has its words on line 1"},
    {"an unknown form", {{"pictures.txt", "0 1704 15 16\n"}, {"picture_words.txt", "0 inline \"a\""}},
     "picture_words.txt:1:", "expected '<picture> line|count|join"},
    {"words not quoted", {{"pictures.txt", "0 1704 15 16\n"}, {"picture_words.txt", "0 line gem"}},
     "picture_words.txt:1:", "expected '<picture> line|count|join"},
    {"two ways to say it in a line",
     {{"pictures.txt", "0 1704 15 16\n"}, {"picture_words.txt", "0 line \"a\" count \"b\""}},
     "picture_words.txt:1:", "a second of 'line', 'count' and 'join'"},
    {"empty words", {{"pictures.txt", "0 1704 15 16\n"}, {"picture_words.txt", "0 own \"\""}},
     "picture_words.txt:1:", "empty words"},
    {"words too long",
     {{"pictures.txt", "0 1704 15 16\n"}, {"picture_words.txt", "0 line \"" + std::string(201, 'a') + "\""}},
     "picture_words.txt:1:", "longer than 200 characters"},
    {"one bitmap, two sayings",
     {{"pictures.txt", "0 1704 15 16\n1 1704 15 16\n"}, {"picture_words.txt", "0 line \"a\"\n1 line \"b\""}},
     "picture_words.txt:2:", "shows the bitmap of picture 0, which says otherwise"},
};

// Each case must fail and write no file, and at least one of its errors must pass all three checks
// on where, fragment and column.
TEST(BookcRejects, BadSourceWithFileLineAndReason) {
  // This pattern is matched against whatever follows `where`. For "paragraphs/2.qf:2:13: error:
  // ..." with `where` set to "paragraphs/2.qf:2:", the rest is "13: error: ...". regex_match must
  // cover the whole rest and '.' stops at a line end, so a message that lacks its column or spans
  // lines does not match.
  const std::regex column("[0-9]+: error: .*");
  for (const Rejection& r : kRejections) {
    compiler::CompileResult result = compiler::CompileBook({r.files});
    EXPECT_FALSE(result.ok()) << r.what;
    EXPECT_TRUE(result.file.empty()) << r.what;
    bool found = false;
    // rfind(where, 0) == 0 is a starts-with test, since a search starting from position 0 can only
    // match at 0. Once found is true, the short-circuit skips the costlier checks on later errors.
    for (const std::string& e : result.errors)
      found = found || (e.rfind(r.where, 0) == 0 && e.find(r.fragment) != std::string::npos &&
                        std::regex_match(e.substr(std::strlen(r.where)), column));
    // The failure message lists every error the case produced, so a change in wording shows up
    // right beside the expected pattern.
    EXPECT_TRUE(found) << r.what << ": wanted " << r.where << "<column>: error: ..." << r.fragment
                       << " in" << JoinedErrors(result);
  }
}

// Pins the limit from both sides. A paragraph that assembles to exactly 5,567 characters compiles,
// and one character more is refused with exactly one error, whose full text, column included, is
// fixed here.
TEST(BookcRejects, AssembledLengthLimitIsExactly5567Characters) {
  // Only the size is looked at here, not what the reader would make of one long word.
  const compiler::CompileOptions sizeOnly{.checkMarkup = false};
  std::string fits(5566, 'a');  // plus its blank: 5,567
  // checkMarkup=false skips only CheckBook; StoreWords still runs, so the length limit still
  // applies.
  EXPECT_TRUE(compiler::CompileBook({{{"paragraphs/2.qf", fits}}}, sizeOnly).ok());
  // 5,567 letters plus the blank make 5,568, one over the limit.
  compiler::CompileResult over = compiler::CompileBook({{{"paragraphs/2.qf", fits + "a"}}}, sizeOnly);
  // This is an ASSERT so that errors[0] below is known to exist. A second error would mean the
  // oversized word also tripped some other check.
  ASSERT_EQ(over.errors.size(), 1u);
  EXPECT_EQ(over.errors[0],
            "paragraphs/2.qf:1:1: error: paragraph 2 assembles to 5,568 characters, more than 5,567");
}

// Gives three files, each wrong in its own way: an unknown header key, a command never closed in
// paragraph 5, and a sound name without quotes. Exactly three errors, with one starting with each
// file's name, prove that reading goes on past the first bad file and that each file is reported
// once.
TEST(BookcRejects, ReportsEveryBadFileNotJustTheFirst) {
  compiler::CompileResult r = compiler::CompileBook(
      {{{"header.txt", "colour: \"red\""}, {"paragraphs/5.qf", "<B"}, {"sounds.txt", "0 chime"}}});
  ASSERT_EQ(r.errors.size(), 3u) << JoinedErrors(r);
  for (const char* file : {"header.txt:", "paragraphs/5.qf:", "sounds.txt:"}) {
    bool found = false;
    // The trailing colon in each prefix ties the match to the file's own name, not to a longer
    // name that merely begins the same way.
    for (const std::string& e : r.errors) found = found || e.rfind(file, 0) == 0;
    EXPECT_TRUE(found) << file;
  }
}

}  // namespace
}  // namespace qf::test
