// The shaped words' index: words found by their bytes alone, numbered in the order they
// came, refused once its room is used up, and empty again after Clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/qt/word_index.h"

namespace qf::test {
namespace {

using shell::qt::WordIndex;

TEST(WordIndexTest, FindsEachWordByItsBytesAndNothingElse) {
  WordIndex index;
  EXPECT_EQ(index.Find("the "), WordIndex::kNone) << "empty";
  // Words that share a beginning, differ only in their blanks, or are empty are each
  // their own.
  const std::vector<std::string> words = {"the ", "the", "the  ", "then ", "t", "", "th\xe9 ", "\x01"};
  for (size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(index.Find(words[i]), WordIndex::kNone);
    EXPECT_EQ(index.Add(words[i]), i);
  }
  for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(index.Find(words[i]), i) << i;
  EXPECT_EQ(index.Find("he "), WordIndex::kNone);
  EXPECT_EQ(index.Add("then "), WordIndex::kNone) << "there already";
  EXPECT_EQ(index.size(), words.size());
}

TEST(WordIndexTest, RefusesWhatDoesNotFitAndStartsAgainWhenCleared) {
  struct Case {
    const char* name;
    size_t length;  // of each word added until one is refused
    size_t fitting;  // how many fit
  };
  const Case cases[] = {
      {"words", 6, WordIndex::kMostWords},
      {"bytes", WordIndex::kLongestWord, WordIndex::kMostBytes / WordIndex::kLongestWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordIndex index;
    const auto word = [&](size_t n) {
      std::string text = std::to_string(n) + ' ';
      text.resize(c.length, '-');
      return text;
    };
    size_t added = 0;
    while (index.Add(word(added)) == added) ++added;
    EXPECT_EQ(added, c.fitting);
    // Every word in a full table is still found, past all the others it met.
    for (size_t n = 0; n < added; ++n) ASSERT_EQ(index.Find(word(n)), n) << n;
    EXPECT_EQ(index.Find(word(added)), WordIndex::kNone);
    index.Clear();
    EXPECT_EQ(index.Find(word(0)), WordIndex::kNone);
    EXPECT_EQ(index.Add(word(added)), 0u);
    EXPECT_EQ(index.Find(word(added)), 0u);
  }
  WordIndex index;
  EXPECT_EQ(index.Add(std::string(WordIndex::kLongestWord + 1, 'a')), WordIndex::kNone) << "too long";
}

}  // namespace
}  // namespace qf::test
