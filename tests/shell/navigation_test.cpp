// Moving between paragraphs in and out of story mode, the links of Next and Prev, and what
// the rebuild shows for paragraphs the book does not have.
#include <gtest/gtest.h>

#include "book/state_block.h"
#include "tests/support/reader_harness.h"

namespace qf::shell {
namespace {

using test::ReaderHarness;
using test::SavedAt;

// 10 links on to 243 in the story; 243 has a look-up link (g) and Next; 6 is the
// Information page with a follow link to 13; 13 links to the story with m; 244 has no links.
const std::map<std::string, std::string> kBook = {
    {"paragraphs/2.qf", "Opening"},
    {"paragraphs/6.qf", "Status <M \"Look\" 12>"},
    {"paragraphs/10.qf", "Ten <M \"On\" 242>"},
    {"paragraphs/13.qf", "A description <m \"Into the story\" 243>"},
    {"paragraphs/243.qf", "Story <g \"Aside\" 12> <n 243> <p 9>"},
    {"paragraphs/244.qf", "More story <M \"Far\" 299> <M \"Gone\" 8>"},
};

// The header line of the page on screen after each step.
struct Step {
  const char* what;
  std::function<void(ReaderHarness&)> act;
  std::string header;
};

void Walk(ReaderHarness& reader, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    step.act(reader);
    EXPECT_EQ(reader.Header(), step.header) << "after " << step.what;
  }
}

auto Press(const char* caption) {
  return [caption](ReaderHarness& r) { r.Click(caption); };
}
auto Menu(int id) {
  return [id](ReaderHarness& r) { r.Command(id); };
}

TEST(Navigation, StoryModeKeepsTheReturnParagraphAndAsidePagesLeaveItAlone) {
  ReaderHarness reader(kBook, SavedAt(10));
  ASSERT_TRUE(reader.Open());
  Walk(reader,
       {
           {"a follow link in the story", Press("On"),
            "paragraph 243 mode story returnParagraph 243 shellPage 0 toolbar Rtrn:off Prev:on Next:on"},
           {"Information", Menu(CmdInformation),
            "paragraph 6 mode aside returnParagraph 243 shellPage 0 toolbar Rtrn:on Prev:off Next:off"},
           {"a follow link aside", Press("Look"),
            "paragraph 13 mode aside returnParagraph 243 shellPage 0 toolbar Rtrn:on Prev:off Next:off"},
           {"Return", Menu(CmdReturn),
            "paragraph 243 mode story returnParagraph 243 shellPage 0 toolbar Rtrn:off Prev:on Next:on"},
           {"a g hotword", Press("Aside"),
            "paragraph 13 mode aside returnParagraph 243 shellPage 0 toolbar Rtrn:on Prev:off Next:off"},
           {"an m hotword from aside", Press("Into the story"),
            "paragraph 244 mode story returnParagraph 244 shellPage 0 toolbar Rtrn:off Prev:off Next:off"},
       });
}

TEST(Navigation, NextAndPrevFollowTheLinksThePageSet) {
  ReaderHarness reader(kBook, SavedAt(243));
  ASSERT_TRUE(reader.Open());
  Walk(reader, {
                   {"Next", Menu(CmdNext),
                    "paragraph 244 mode story returnParagraph 244 shellPage 0 toolbar Rtrn:off Prev:off Next:off"},
                   {"Next without a link", Menu(CmdNext),
                    "paragraph 244 mode story returnParagraph 244 shellPage 0 toolbar Rtrn:off Prev:off Next:off"},
                   {"Return in story mode", Menu(CmdReturn),
                    "paragraph 244 mode story returnParagraph 244 shellPage 0 toolbar Rtrn:off Prev:off Next:off"},
               });
  ReaderHarness back(kBook, SavedAt(243));
  ASSERT_TRUE(back.Open());
  Walk(back, {{"Prev", Menu(CmdPrev),
               "paragraph 10 mode story returnParagraph 10 shellPage 0 toolbar Rtrn:off Prev:off Next:off"}});
}

TEST(Navigation, ABuiltInPageOverTheStoryKeepsTheParagraph) {
  ReaderHarness reader(kBook, SavedAt(243));
  ASSERT_TRUE(reader.Open());
  reader.Command(CmdInstructions);
  EXPECT_EQ(reader.Header(),
            "paragraph 243 mode aside returnParagraph 243 shellPage 0 toolbar Rtrn:on Prev:off Next:off");
  EXPECT_NE(reader.Page().find("Displays this screen"), std::string::npos);
}

// Nothing outside the paragraph table is looked up; a missing paragraph is reported
// rather than showing the last page's text again.
TEST(Navigation, AParagraphTheBookDoesNotHaveIsReportedOnAnEmptyPage) {
  for (const char* caption : {"Far", "Gone"}) {
    ReaderHarness reader(kBook, SavedAt(244));
    ASSERT_TRUE(reader.Open());
    Press(caption)(reader);
    const int16_t paragraph = reader.navigation().currentParagraph();
    EXPECT_EQ(paragraph, caption == std::string("Far") ? 300 : 9);
    ASSERT_FALSE(reader.fake.messages.empty());
    EXPECT_EQ(reader.fake.messages.back().text, "Paragraph " + std::to_string(paragraph) + " does not exist");
    EXPECT_EQ(reader.reader->page().list().count(), 0) << reader.Page();
    reader.Command(CmdReturn);  // in story mode: nothing
    EXPECT_EQ(reader.navigation().currentParagraph(), paragraph);
  }
}

}  // namespace
}  // namespace qf::shell
