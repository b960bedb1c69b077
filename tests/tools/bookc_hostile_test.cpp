// Source text of any shape ends in a clean refusal: no crash, no hang, a bounded list of
// well-formed messages and no book file.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "tests/tools/compiled_book.h"
#include "compiler/diagnostics.h"

namespace qf::test {
namespace {

// The same seed gives the same bytes, so a failing case can be rerun exactly; each byte is the low
// eight bits of one generator draw.
std::string Junk(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char(random() & 0xFF);
  return bytes;
}

// Every hostile input must meet this refusal: not ok, no file bytes, at most kMaxErrors messages
// plus one closing line. Each message must match lowercase-path:line:column: error: text and be
// under 400 characters.
void ExpectCleanRefusal(const std::string& what, const compiler::CompileResult& result) {
  EXPECT_FALSE(result.ok()) << what;
  EXPECT_TRUE(result.file.empty()) << what;
  EXPECT_LE(result.errors.size(), compiler::Diagnostics::kMaxErrors + 1) << what;
  static const std::regex kShape("[a-z0-9/._]+:[0-9]+:[0-9]+: error: .+");
  for (const std::string& e : result.errors) {
    EXPECT_TRUE(std::regex_match(e, kShape)) << what << ": " << compiler::Shown(e);
    EXPECT_LT(e.size(), 400u) << what << ": messages quote only a little of the source";
  }
}

TEST(BookcHostile, BinaryJunkInEveryFile) {
  // Each file is compiled alone with 64 and with 65,536 junk bytes; the seed grows by one per
  // case, so all 14 inputs differ.
  const char* files[] = {"header.txt",   "variables.txt", "pictures.txt",   "restarts.txt",
                         "sounds.txt",   "chunks.txt",    "paragraphs/2.qf"};
  unsigned seed = 1;
  for (const char* file : files) {
    for (size_t size : {size_t(64), size_t(65536)}) {
      ExpectCleanRefusal(std::string(file) + " " + std::to_string(size),
                         compiler::CompileBook({{{file, Junk(size, seed++)}}}));
    }
  }
}

TEST(BookcHostile, OneWordOfAMegabyte) {
  // 1 << 20 gives 1,048,576 letters with no white space, so the paragraph is one word; the
  // expected message counts 1,048,577 characters, one more than the word.
  std::string word(1 << 20, 'w');
  compiler::CompileResult r = compiler::CompileBook({{{"paragraphs/2.qf", word}}});
  ExpectCleanRefusal("paragraph", r);
  ASSERT_FALSE(r.errors.empty());
  EXPECT_NE(r.errors[0].find("assembles to 1,048,577 characters"), std::string::npos) << r.errors[0];

  // The same word as a header key and inside a chunk list must also be refused cleanly.
  ExpectCleanRefusal("header key", compiler::CompileBook({{{"header.txt", word + ": 1"}}}));
  ExpectCleanRefusal("chunk list", compiler::CompileBook({{{"chunks.txt", "chunk 0: " + word}}}));
}

TEST(BookcHostile, UnterminatedEverything) {
  // Each text stops inside an open command, quoted text, brace or key, including 100,000 unclosed
  // braces.
  const std::pair<std::string, std::string> cases[] = {
      {"paragraphs/2.qf", "<M \"{ <O (%0 \"<{"},
      {"paragraphs/2.qf", std::string(100000, '{')},
      {"paragraphs/2.qf", "<"},
      {"paragraphs/2.qf", "<\""},
      {"header.txt", "title: \"\\"},
      {"header.txt", "title:"},
      {"variables.txt", "0 text \"name \\\""},
      {"variables.txt", "0"},
      {"restarts.txt", "0 1 \""},
      {"chunks.txt", "chunk"},
  };
  for (const auto& [file, text] : cases)
    ExpectCleanRefusal(file + ": " + compiler::Shown(text),
                       compiler::CompileBook({{{file, text}}}));
}

TEST(BookcHostile, AbsurdNumbers) {
  // Numbers beyond any field's range, negative where the code expects none, in float, NaN or hex
  // notation, and as paragraph file names.
  const std::pair<const char*, const char*> cases[] = {
      {"variables.txt", "99999999999999999999999 number \"x\" 5"},
      {"variables.txt", "0 number \"x\" 99999999999999999999"},
      {"variables.txt", "0 number \"x\" -1"},
      {"variables.txt", "0 picture \"x\" 1 -5"},
      {"variables.txt", "0 number \"x\" 2 min=-99999"},
      {"header.txt", "current_paragraph: -99999999999999999999"},
      {"header.txt", "font_points: 1e308"},
      {"header.txt", "font_points: nan"},
      {"header.txt", "tab_step: 0x10"},
      {"pictures.txt", "0 1 2 3 4"},
      {"chunks.txt", "chunk 0: 1e308"},
      {"chunks.txt", "chunk -0: 1"},
      {"paragraphs/2.qf", "<l %99999999999999999999999>"},
      {"paragraphs/00000000000000000000000000002.qf", "fine <G>"},
      {"paragraphs/99999999999999999999999.qf", "x"},
  };
  for (const auto& [file, text] : cases) {
    compiler::CompileResult r = compiler::CompileBook({{{file, text}}});
    // A long run of leading zeros still names paragraph 2, so this file must compile; every other
    // case must be refused.
    if (std::string(file) == "paragraphs/00000000000000000000000000002.qf") {
      EXPECT_TRUE(r.ok()) << "leading zeros name paragraph 2" << JoinedErrors(r);
      continue;
    }
    ExpectCleanRefusal(std::string(file) + ": " + text, r);
  }
}

// 5,000 bad lines go far past the bound. The list must stop at exactly kMaxErrors messages plus a
// last one saying there were too many errors.
TEST(BookcHostile, ErrorsStopAfterABound) {
  std::string lines;
  for (int i = 0; i < 5000; ++i) lines += "nonsense line\n";
  compiler::CompileResult r = compiler::CompileBook({{{"variables.txt", lines}}});
  ExpectCleanRefusal("many bad lines", r);
  ASSERT_EQ(r.errors.size(), compiler::Diagnostics::kMaxErrors + 1);
  EXPECT_NE(r.errors.back().find("too many errors"), std::string::npos);
}

}  // namespace
}  // namespace qf::test
