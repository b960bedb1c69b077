/*
 * Feeds the script engine markup built to break it: runs of tens of thousands of brackets, numbers
 * past 32 bits, over-long captions and answers, hundreds of repeated commands, and 200 random
 * texts from a fixed seed. After each build it checks that the display, page buffer, hotword table
 * and controls stay within their capacities and every string fits its buffer, then fires ids from
 * both hotword ranges and allows at most one visit each. A final build checks the engine still
 * prints plain text.
 */
#include <cstring>
#include <random>
#include <string>

#include "tests/script/script_page.h"

namespace qf::script::test {
namespace {

// Text biased towards the characters markup gives meaning to.
std::string RandomMarkup(std::mt19937& generator, size_t length) {
  // Repeated characters weigh the picks towards brackets, quotes and operators.
  static constexpr char kAlphabet[] = "<<>>{}()%%$\"\"**!&|=xyX0123456789-+ ABCDEFGHIJKLMNOPQRSTUVWYadglmnoprsuvz";
  // Starts at 1 so no NUL byte appears; a NUL ends the scan and would hide the rest of the text.
  std::uniform_int_distribution<int> any(1, 255);
  // The upper bound of sizeof - 2 leaves out the literal's terminating NUL.
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string text;
  for (size_t i = 0; i < length; ++i)
    text += generator() % 4 == 0 ? char(any(generator)) : kAlphabet[pick(generator)];
  return text;
}

std::vector<std::string> HostileTexts() {
  std::vector<std::string> texts = {
      std::string(10000, '<'),
      std::string(10000, '>') + std::string(10000, '{') + std::string(10000, '}'),
      "<<<<{{{{}}}}>>>>((((\"\"\"<M \"<S ((((<d \"(((<u *\"<O ((((",
      "<O " + std::string(5000, '(') + "%1 = 1" + std::string(5000, ')') + ">{a}",
      "<O " + std::string(390, ')') + ">{a}<O " + std::string(390, '!') + "(%1=1)>{b}",
      "<O (%1 = 1) & (((((((((((((((((((((((((((((((((>{x}<o |||||||&&&&&&&>{y}",
      "<R %99999999999 99999999999999999><r %3 2147483647><r %3 2147483647><r %3 -2147483648>",
      "<V 4294967296><v -4294967297><W 99999999999><l %-2147483648><n 99999999><p -99999999>",
      "<O (%70000 = 99999999999) | (%-5 x %99999999)>99999999999999{x}<E>4294967296{y}",
      "<d \"x\" (99999999999) 99999999999 (-99999999999) 1 (300) 2 3><L \"\" () () () ()>",
      "<S (" + std::string(500, 'a') + ") 1 (" + std::string(500, 'b') + "><S ((((((()))))))))>",
      "<M \"" + std::string(5000, 'q') + "><M $-1 1><M %-1 1><M %9999 1><u *-40000 \"x\">{y}",
      "<H>" + std::string(1000, 't') + "<l %2><l %146><l %24><a><u *0 \"x\"><J>",
      "<s *0><u *0 \"" + std::string(600, 'u') + "\" 5>{<U>}",
  };
  std::string manyHotwords, manyItems, manyTexts;
  for (int i = 0; i < 300; ++i) manyHotwords += "<S (a) 1 2><M \"b\" 3><r %3 1 %3 4><d \"c\" (1) 5 6>";
  for (int i = 0; i < 1000; ++i) manyItems += "<U>a<B>";
  for (int i = 0; i < 40; ++i) manyTexts += std::string(149, 'w') + " " + std::string(149, 'v') + " <T>";
  texts.push_back(manyHotwords);
  texts.push_back(manyItems);
  texts.push_back(manyTexts);
  // A fixed seed gives the same random texts on every run, so a failure can be reproduced.
  std::mt19937 generator(20261212);
  for (int i = 0; i < 200; ++i) texts.push_back(RandomMarkup(generator, generator() % 3000));
  return texts;
}

// Whatever the markup, the page stays inside its tables and every hotword can be used.
TEST(HostileInput, StaysInsideBuffersAndTables) {
  ScriptPage page;
  page.reading.SetSoundOn(true);
  for (const std::string& text : HostileTexts()) {
    page.Build(text);
    // Records the first 80 characters, so a failing assertion below names the text that caused it.
    SCOPED_TRACE(text.substr(0, 80));
    ASSERT_LE(page.display.count(), display::DisplayList::kCapacity);
    ASSERT_LE(page.display.pageBufferUsed(), display::DisplayList::kPageBufferSize);
    ASSERT_LE(page.engine.hotwords().count(), HotwordTable::kCapacity);
    ASSERT_LE(page.controls.buttons.size() + page.controls.editBoxes.size(), size_t(HotwordTable::kCapacity));
    for (int row = 0; row < page.display.count(); ++row) {
      if (page.display[row].text) {
        ASSERT_LT(std::strlen(page.display[row].text), size_t(display::DisplayList::kPageBufferSize));
      }
    }
    for (int row = 0; row < page.engine.hotwords().count(); ++row) {
      const Hotword& h = page.engine.hotwords()[row];
      ASSERT_LT(AnswerText(h.answer1).size(), size_t(Hotword::kAnswerSize));
      ASSERT_LT(AnswerText(h.answer3).size(), size_t(Hotword::kAnswerSize));
    }
    // Ids in the 4000 and 5000 ranges are fired whether or not this build made a hotword for them.
    for (int id : {4000, 4001, 4099, 5000, 5050, 5099}) {
      page.navigator.visits.clear();
      page.engine.RunHotword(id, "a");
      ASSERT_LE(page.navigator.visits.size(), 1u);
    }
  }
  // The engine is still usable afterwards.
  EXPECT_EQ(page.Build("<J>ok<G>").back(), "text \"ok\"");
}

}  // namespace
}  // namespace qf::script::test
