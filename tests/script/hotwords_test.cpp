/*
 * Checks the hotwords a page build records and what running them does. Markup cases compare the
 * buttons and edit boxes a build produces; the Built helper builds a page once and then fires
 * hotwords by id, collecting the visits the navigator receives. The tests pin the goto mode each
 * command gives, assignments and possession changes made on click, numbers past 16 bits, chance
 * bands against rolls drawn from the same generator state, answer matching and the restoring of a
 * restart point.
 */
#include <string>

#include "book/restart_points.h"
#include "tests/script/script_page.h"

namespace qf::script::test {
namespace {

using book::GotoMode;

class HotwordMarkup : public MarkupTest {};
TEST_P(HotwordMarkup, GivesThePage) { Check(); }

INSTANTIATE_TEST_SUITE_P(
    Controls, HotwordMarkup,
    testing::Values(
        MarkupCase{"QuotedCaption", {}, "<M \"Continue\" 242>", {"button 0 \"Continue\""}},
        MarkupCase{"OptionalBlank", {}, "<M\"a\" 1><g $21 2><m  \"c\" 3>",
                   {"button 0 \"a\"", "button 1 picture 21"}},
        MarkupCase{"TextVariableCaption", {{2, 2}}, "<M %2 5>", {"button 0 \"two\""}},
        MarkupCase{"NumberVariableCaption", {{146, 25}}, "<M %146 5>", {"button 0 \" 25\""}},
        MarkupCase{"PictureVariableButton", {{41, 1}}, "<r %41 1 %41 172>", {"button 0 picture 6"}},
        MarkupCase{"AssignmentWithPictureButton", {}, "<R %41 0 $7 172>", {"button 0 picture 7"}},
        MarkupCase{"NeitherQuoteNorPictureNorVariable", {}, "<M 5>", {}},
        MarkupCase{"PictureOutsideTableMakesNoControl", {}, "<M $99 5><M %148 6>", {}},
        MarkupCase{"CaptionCutAt99", {}, "<M \"" + std::string(150, 'k') + "\" 5>",
                   {"button 0 \"" + std::string(99, 'k') + "\""}},
        MarkupCase{"CaptionWithoutClosingQuote", {}, "<M \"Continue 242>", {"button 0 \"Continue 242\""}},
        MarkupCase{"EditBoxTakesLongestAnswer", {}, "<S (yes) 20 (y) 20 30>", {"edit 0 3"}},
        MarkupCase{"AnswerCutAt19", {}, "<S (" + std::string(30, 'a') + ") 5 (b) 6 7>", {"edit 0 19"}},
        MarkupCase{"ChanceButton", {}, "<d \"Search\" (30) 50 (20) 51 60><L \"Jump\" (12) 40 41>",
                   {"button 0 \"Search\"", "button 1 \"Jump\""}}),
    CaseName);

struct Built {
  ScriptPage page;
  // Values are stored before the build, because captions and assignments read them while the page
  // is scanned.
  explicit Built(const std::string& markup, std::vector<std::pair<int, int>> values = {}) {
    page.Set(values);
    page.Build(markup);
  }
  const Hotword& operator[](int row) const { return page.engine.hotwords()[row]; }
  // Clears earlier visits so the result holds only those of this click.
  std::vector<Visit> Run(int id, std::string_view entered = "") {
    page.navigator.visits.clear();
    page.engine.RunHotword(id, entered);
    return page.navigator.visits;
  }
};

TEST(Hotwords, GoToModes) {
  Built b("<M \"a\" 10><g \"b\" 154><m \"c\" 160>");
  // Buttons are hotwords from 5000 in markup order, and the visit goes to the markup number plus
  // one: 10 gives 11.
  EXPECT_EQ(b.Run(5000), (std::vector<Visit>{{11, GotoMode::Follow}}));
  EXPECT_EQ(b.Run(5001), (std::vector<Visit>{{155, GotoMode::Aside}}));
  EXPECT_EQ(b.Run(5002), (std::vector<Visit>{{161, GotoMode::Story}}));
  EXPECT_EQ(b.Run(5003), std::vector<Visit>{}) << "an id without a hotword does nothing";
}

TEST(Hotwords, HotwordWithoutControlNeverFires) {
  Built b("<M 5>");
  EXPECT_EQ(b.page.engine.hotwords().count(), 1);
  // The entry is kept with control id 0, and running id 0 reaches nothing.
  EXPECT_EQ(b[0].controlId, 0);
  EXPECT_EQ(b.Run(0), std::vector<Visit>{});
}

TEST(Hotwords, AssignmentStoresTheValueOfThePageBuild) {
  Built b("<r %41 1 %41 172>", {{41, 1}});
  // Variable 41 is set to 0 after the build, yet the click leaves 2, so the value stored was fixed
  // when the page was built.
  book::StoreVariableValue(b.page.reading, 41, 0);
  EXPECT_EQ(b.Run(5000), (std::vector<Visit>{{173, GotoMode::Follow}}));
  EXPECT_EQ(b.page.Value(41), 2);
}

TEST(Hotwords, AssignmentWithPictureButtonStoresItsValue) {
  Built b("<R %41 0 $7 172>", {{41, 2}});
  EXPECT_EQ(b.page.Value(41), 2) << "not changed before the click";
  b.Run(5000);
  EXPECT_EQ(b.page.Value(41), 0);
}

TEST(Hotwords, PossessionHotwords) {
  Built b("<N %1 \"take\" 20><Q %0 \"drop\" 21>", {});
  book::SetPossessed(b.page.reading, 0, true);
  b.Run(5000);
  EXPECT_TRUE(book::IsPossessed(b.page.reading, 1));
  EXPECT_EQ(b.Run(5001), (std::vector<Visit>{{22, GotoMode::Follow}}));
  EXPECT_FALSE(book::IsPossessed(b.page.reading, 0));
}

TEST(Hotwords, NumbersBeyond16BitsNeverWrapOntoRealOnes) {
  // Cut to 16 bits, 65538 would name variable 2 and 65779 would be 243, whose visit 244 lies in 1
  // to 250; the checks rule out both.
  Built b("<R %65538 1 \"x\" 65779><N %65538 \"y\" 65779>");
  for (int id : {5000, 5001}) {
    const auto visits = b.Run(id);
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_FALSE(visits[0].paragraph >= 1 && visits[0].paragraph <= 250) << visits[0].paragraph;
  }
  EXPECT_EQ(b.page.Value(2), 0);
  EXPECT_FALSE(book::IsPossessed(b.page.reading, 2));
}

// Draws the roll the hotword will draw from the same generator state.
int NextRoll(ScriptPage& page, uint32_t seed, int sides) {
  book::Random copy(page.ticks);
  copy.Seed(seed);
  // Both generators get the same seed, so the hotword's draw matches the copy's roll, which lies
  // in 1 to sides.
  page.random.Seed(seed);
  return copy.Random15() % sides + 1;
}

struct ChanceCase {
  const char* markup;
  int sides;
  int (*expected)(int roll);  // paragraph reached for a roll
};

TEST(Hotwords, ChanceBands) {
  // Chances add up: in the first case rolls 1 to 30 reach 51, 31 to 50 reach 52 and the rest 61.
  // In the last, 60 plus 80 is 140, past 127, so the second band is never reached and rolls above
  // 60 reach 21.
  const ChanceCase cases[] = {
      {"<d \"Search\" (30) 50 (20) 51 60>", 100,
       [](int roll) { return roll <= 30 ? 51 : roll <= 50 ? 52 : 61; }},
      {"<d \"Three\" (10) 1 (10) 2 (10) 3 4>", 100,
       [](int roll) { return roll <= 10 ? 2 : roll <= 20 ? 3 : roll <= 30 ? 4 : 5; }},
      // L reads the extra groups and uses only the first chance.
      {"<L \"Jump\" (12) 40 (5) 45 41>", 20, [](int roll) { return roll <= 12 ? 41 : 42; }},
      // Chances above 127 turn negative in 8 bits and no roll reaches them.
      {"<d \"Never\" (200) 10 20>", 100, [](int) { return 21; }},
      {"<L \"Never\" (128) 10 20>", 20, [](int) { return 21; }},
      {"<d \"Band\" (60) 10 (80) 11 20>", 100, [](int roll) { return roll <= 60 ? 11 : 21; }},
  };
  for (const ChanceCase& c : cases) {
    Built b(c.markup);
    // Indexed by paragraph; every expected target is below 256.
    std::vector<bool> reached(256);
    for (uint32_t seed = 0; seed < 400; ++seed) {
      const int roll = NextRoll(b.page, seed, c.sides);
      const auto visits = b.Run(5000);
      ASSERT_EQ(visits.size(), 1u);
      EXPECT_EQ(visits[0].paragraph, c.expected(roll)) << c.markup << " roll " << roll;
      reached[size_t(visits[0].paragraph)] = true;
    }
    // Across the 400 seeds, every target that some roll in 1 to sides leads to must have been
    // reached.
    for (int roll = 1; roll <= c.sides; ++roll)
      EXPECT_TRUE(reached[size_t(c.expected(roll))]) << c.markup << ": a target never reached";
  }
}

TEST(Hotwords, SameAnswer) {
  // Case and blanks are ignored; a hyphen or tab still counts, and bytes above 127 are not
  // case-folded.
  struct { const char* a; const char* b; bool same; } cases[] = {
      {"Fire Gem", "firegem", true}, {"  ", " ", true},   {"", " ", true},
      {"fire-gem", "fire gem", false}, {"yes", "YES", true}, {"y", "yes", false},
      {"\xe9t\xe9", "\xc9T\xc9", false}, {"a\tb", "ab", false}, {"", "x", false}};
  for (auto c : cases) {
    EXPECT_EQ(SameAnswer(c.a, c.b), c.same) << '"' << c.a << "\" vs \"" << c.b << '"';
    EXPECT_EQ(SameAnswer(c.b, c.a), c.same) << "the comparison is symmetric";
  }
}

TEST(Hotwords, TypedAnswers) {
  // The edit box is hotword 4000: a match goes to the number after the answer plus one, no match
  // to the last number plus one, so 30 gives 31. Without a closing parenthesis the rest of the
  // command is the answer, and entering it reaches paragraph 1.
  struct { const char* markup; const char* entered; int paragraph; } cases[] = {
      {"<S (yes) 20 (y) 20 30>", "YES", 21},
      {"<S (yes) 20 (y) 20 30>", "Yes", 21},
      {"<S (yes) 20 (y) 20 30>", "y", 21},
      {"<S (yes) 20 (y) 20 30>", "no", 31},
      {"<S (yes) 20 (y) 20 30>", "", 31},
      {"<S (red) 1 (blue) 2 (green) 3 4>", "Green", 4},
      {"<S (red) 1 (blue) 2 (green) 3 4>", "b l u e", 3},
      // Blanks only go to the else target even when an answer is empty.
      {"<S () 20 30>", "   ", 31},
      {"<S () 20 30>", "", 31},
      // One answer never matches the empty second or third with a real entry.
      {"<S (a) 20 30>", "x", 31},
      {"<S (aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa) 5 6>", "aaaaaaaaaaaaaaaaaaa", 6},
      {"<S (aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa) 5 6>", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 7},
      {"<S (open 5 6>", "open 5 6", 1},
  };
  for (auto c : cases) {
    Built b(c.markup);
    EXPECT_EQ(b.Run(4000, c.entered), (std::vector<Visit>{{c.paragraph, GotoMode::Follow}}))
        << c.markup << " with \"" << c.entered << '"';
  }
}

// The state saved at <s *0> includes return paragraph 184; after the variables and possession
// change, the restart button must bring all of them back and go to 184 in Story mode.
TEST(Hotwords, RestartHotwordRestoresThePoint) {
  ScriptPage page;
  page.reading.engine().returnParagraph = 184;
  page.Set({{3, 4}, {2, 5}});
  book::SetPossessed(page.reading, 2, true);
  page.Build("<s *0>");
  page.Set({{3, 1}, {2, 0}});
  book::SetPossessed(page.reading, 2, false);
  page.Build("<u *0 \"Return to the first challenge\">{}<G>");
  page.engine.RunHotword(5000, "");
  EXPECT_EQ(page.navigator.visits, (std::vector<Visit>{{184, GotoMode::Story}}));
  EXPECT_EQ(page.Value(3), 4);
  EXPECT_EQ(page.Value(2), 5);
  EXPECT_TRUE(book::IsPossessed(page.reading, 2));
}

}  // namespace
}  // namespace qf::script::test
