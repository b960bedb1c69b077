// A hostile page raises its limit messages over and over: every command after the
// hundredth hotword reports the full table again, and every if with too many negations
// overflows its stack again. The reader shows each distinct message once per page build,
// in the order the messages first came, and again when the page is built anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ids.h"
#include "shell/shown_messages.h"
#include "tests/reliability/state_bytes.h"
#include "tests/support/reader_harness.h"

namespace qf::test {
namespace {

std::string HostilePage() {
  std::string page;
  for (int i = 0; i < 100; ++i) page += "<M \"b\" 2>";
  for (int i = 0; i < 50; ++i) page += "<O !!!!!!!!!!(%0 = 0)>{<U>}<H><l %1><J><B><D>";
  return page + "<G>";
}

std::vector<std::string> Texts(const FakePlatform& fake) {
  std::vector<std::string> texts;
  for (const auto& message : fake.messages) {
    EXPECT_EQ(message.caption, "") << message.text;
    texts.push_back(message.text);
  }
  return texts;
}

TEST(LimitMessages, EachDistinctMessageOncePerPageBuildInTheOrderFirstShown) {
  ReaderHarness reader({{"variables.txt", "0 number \"n\" 2\n1 picture \"gem\" 0\n"},
                        {"pictures.txt", "0 1100 1 1\n"},
                        {"paragraphs/3.qf", HostilePage()}},
                       SavedBlock(shell::kRestartParagraph));
  ASSERT_TRUE(reader.Open());
  const std::vector<std::string> once = {"Hotwords structure array overflow", "Operators stack overflow",
                                         "Images not allowed in title"};
  EXPECT_EQ(Texts(reader.fake), once);

  reader.Command(shell::CmdRestart);  // the same page, built again
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Texts(reader.fake), twice);
}

// No page of the engine comes near it, but a build never asks for more boxes than this.
TEST(LimitMessages, ABuildShowsAtMostAFixedNumberOfDistinctTexts) {
  shell::ShownMessages shown;
  int first = 0;
  for (int i = 0; i < 2 * shell::ShownMessages::kCapacity; ++i)
    first += shown.FirstTime(std::to_string(i) + " is Too many letters in word");
  EXPECT_EQ(first, shell::ShownMessages::kCapacity);
  // Texts longer than what is kept are told apart by their length too.
  const std::string longText(200, 'a');
  shown.Clear();
  EXPECT_TRUE(shown.FirstTime(longText));
  EXPECT_TRUE(shown.FirstTime(longText + "b"));
  EXPECT_FALSE(shown.FirstTime(longText));
}

}  // namespace
}  // namespace qf::test
