// From a fresh state: the splash, the opening paragraph, the framing pages, the master's
// cabinet where seven points buy the starting items, and the first challenge's room.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/playthrough/book_session.h"
#include "tests/playthrough/rules.h"

namespace qf::playthrough {
namespace {

bool Shows(const PageView& page, int picture) {
  const std::vector<int> pictures = page.Pictures();
  return std::count(pictures.begin(), pictures.end(), Resource(picture)) > 0;
}

struct Purchase {
  const char* caption;
  int page;
  int variable;
  int cost;
};

// The cabinet's offers with `points` left: lotion and potion for one, salve for two
// while more than one is left, the potion of healing for three while more than two are.
std::vector<std::string> Offers(int points) {
  std::vector<std::string> offers = {"soothing cream lotion", "help", "clairvoyance potion", "help"};
  if (points > 1) offers.insert(offers.end(), {"fireproof salve", "help"});
  if (points > 2) offers.insert(offers.end(), {"potion of healing", "help"});
  return offers;
}

TEST(Opening, SplashFramingPagesAndSevenPointsOfItemsLeadToTheFirstRoom) {
  test::MemoryStateFile file;
  BookSession s(file);
  EXPECT_TRUE(Shows(s.Page(), 1)) << "the publisher's logo";
  s.Run("tick");
  EXPECT_TRUE(Shows(s.Page(), 2)) << "the title picture";
  s.Run("tick");
  EXPECT_TRUE(s.Page().HasButton("INSTRUCTIONS")) << "the About page";
  s.Toolbar("Next");
  const PageView opening = s.Page();
  EXPECT_EQ(opening.paragraph, kOpening);
  EXPECT_TRUE(opening.story);
  Variables vars = s.Vars();
  EXPECT_EQ(vars[var::kHealth].value, kFullHealth);
  EXPECT_EQ(vars[var::kHealth].printed, "uninjured");

  for (int framing : {243, 244, 245}) {
    s.Click("Continue");
    EXPECT_EQ(s.Page().paragraph, framing);
  }
  EXPECT_EQ(s.Value(var::kGemsHeld), 7) << "the points to spend";
  s.Click("Continue");

  // A description aside and back.
  ASSERT_EQ(s.Page().paragraph, kCabinet);
  s.Press(1);
  EXPECT_EQ(s.Page().paragraph, 155);
  EXPECT_FALSE(s.Page().story);
  s.Toolbar("Rtrn");
  EXPECT_EQ(s.Page().paragraph, kCabinet);

  const Purchase purchases[] = {{"potion of healing", 250, var::kHealingPotions, 3},
                                {"fireproof salve", 249, var::kSalves, 2},
                                {"soothing cream lotion", 247, var::kLotions, 1},
                                {"clairvoyance potion", 248, var::kClairvoyancePotions, 1}};
  int points = 7;
  for (const Purchase& purchase : purchases) {
    const PageView cabinet = s.Page();
    ASSERT_EQ(cabinet.paragraph, kCabinet);
    EXPECT_EQ(cabinet.Captions(), Offers(points)) << points << " points left";
    s.Click(purchase.caption);
    points -= purchase.cost;
    EXPECT_EQ(s.Page().paragraph, purchase.page);
    // The page built again, by way of the Information page: nothing is bought twice.
    s.Menu("Information");
    s.Toolbar("Rtrn");
    const PageView bought = s.Page();
    EXPECT_EQ(bought.paragraph, purchase.page);
    EXPECT_TRUE(bought.story);
    vars = s.Vars();
    EXPECT_EQ(vars[size_t(purchase.variable)].value, 1) << purchase.caption;
    EXPECT_EQ(vars[var::kGemsHeld].value, points) << purchase.caption;
    EXPECT_TRUE(bought.HasButton("Continue"));
    s.Toolbar("Next");
  }

  const PageView door = s.Page();
  ASSERT_EQ(door.paragraph, kFirstDoor) << "all seven points are spent";
  EXPECT_EQ(s.Value(var::kSalveTurnsMax), 7) << "what a first salve protects";
  s.Menu("Restart");
  EXPECT_EQ(s.Page().Captions(), std::vector<std::string>{}) << "no challenge reached yet";
  s.Toolbar("Rtrn");
  s.Click("Continue");

  ASSERT_EQ(s.Page().paragraph, kFirstRoom);
  vars = s.Vars();
  EXPECT_EQ(vars[var::kGemsHeld].value, 0);
  EXPECT_EQ(vars[var::kGemsNeeded].value, 3);
  s.Menu("Restart");
  EXPECT_EQ(s.Page().Captions(), std::vector<std::string>{"Return to the first chamber"}) << "restart point 0";
  s.Toolbar("Rtrn");
  EXPECT_EQ(s.Page().paragraph, kFirstRoom);
  EXPECT_TRUE(s.Page().story);
}

}  // namespace
}  // namespace qf::playthrough
