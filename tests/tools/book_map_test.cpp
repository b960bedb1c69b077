// The book's map: its pages, the ways between them by kind, the pages nothing reaches and
// the groups the links make, on a small book built to hold each of them, and on
// Glimmerdeep, whose seven challenges must come out as groups of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/book_map.h"
#include "compiler/compiler.h"

namespace qf::test {
namespace {

using compiler::WayKind;

// Two loops of pages, a page between them, and every kind of way:
//   loop "Room": 20 -> 21 -> 20 (a go-to and the toolbar's Prev), 20 -> 22 -> 21
//   loop "Well": 30 -> 31 -> 30 (a chance roll and the toolbar's Next)
//   25 touches both loops; 2 and 40 lead into the first; 3 is the Restart page.
const std::map<std::string, std::string> kMapBook = {
    {"header.txt", "title: \"Map Fixture\"\n"},
    {"variables.txt", "0 number \"coins\" 9 describe=49\n"},
    {"pictures.txt", "0 1100 10 10\n"},
    {"restarts.txt", "0 29 \"\"\n"},
    {"paragraphs/2.qf", "<H>Start<J><F> <M \"Go in\" @20> <n @20> <G>\n"},
    {"paragraphs/3.qf", "<H>Restart<J><F> <u *0 \"Back to the well\">{<U>} <G>\n"},
    {"paragraphs/20.qf",
     "<H>The<a>Stone <B>Room<D><J><F> <R %0 1 \"Take a coin\" @21> <M $0 @22> <M $0 @22>\n"
     "<g \"Look closer\" @23> <M \"Onward\" @25> <G>\n"},
    {"paragraphs/21.qf", "<H>Hall<J><F> <p @20> <M \"Back\" @20> <G>\n"},
    {"paragraphs/22.qf", "<H>The Stone Room<J><F> <S (yes) @21 @99> <G>\n"},
    {"paragraphs/23.qf", "<H>A Closer Look<J><F> Carvings. <G>\n"},
    {"paragraphs/25.qf", "<H>Passage<J><F> <M \"Down\" @30> <G>\n"},
    {"paragraphs/30.qf", "<H>Well<J><F> <L \"Climb\" (10) @31 @30> <G>\n"},
    {"paragraphs/31.qf", "<H>Deep Well<J><F> <n @30> <G>\n"},
    {"paragraphs/40.qf", "<H>Forgotten<J><F> <M \"Home\" @2> <G>\n"},
    {"paragraphs/41.qf", ""},
    {"paragraphs/50.qf", "<H>Coins<J><F> <G>\n"},
};

// Maps a book from its source files. If mapping fails, it records a test failure carrying the
// first error but still returns the map, so the caller's checks go on and report against an empty
// map.
compiler::BookMap MapOf(const std::map<std::string, std::string>& files) {
  compiler::MapResult result = compiler::MapBook({files});
  EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
  return result.map;
}

// Gives "" both when the map has no such page and when the page belongs to no group (group below
// 0), so an expected "" in the cases covers both.
std::string GroupOf(const compiler::BookMap& map, int page) {
  const compiler::MapPage* p = map.Page(page);
  return p && p->group >= 0 ? map.groups[size_t(p->group)].name : "";
}

// Every expected way must appear and the totals must match, but order is not checked. Page 20's
// two <M $0 @22> merge into one PictureButton way with count 2 and no captions. The <g> go-to is
// marked aside. The <L> roll yields one Chance way per target (31, and 30 itself), each with the
// caption "Climb". The typed answer yields a way to 99, which has no file.
TEST(BookMap, HoldsEveryWayByItsKind) {
  const compiler::BookMap map = MapOf(kMapBook);
  struct Way {
    int from, to;
    WayKind kind;
    bool aside;
    int count;
    std::vector<std::string> captions;
    bool operator==(const Way&) const = default;
  };
  const std::vector<Way> expected = {
      {2, 20, WayKind::GoTo, false, 1, {"Go in"}},
      {2, 20, WayKind::Next, false, 1, {}},
      {3, 30, WayKind::RestartPoint, false, 1, {"Back to the well"}},
      {20, 21, WayKind::Button, false, 1, {"Take a coin"}},
      {20, 22, WayKind::PictureButton, false, 2, {}},
      {20, 23, WayKind::GoTo, true, 1, {"Look closer"}},
      {20, 25, WayKind::GoTo, false, 1, {"Onward"}},
      {21, 20, WayKind::Prev, false, 1, {}},
      {21, 20, WayKind::GoTo, false, 1, {"Back"}},
      {22, 21, WayKind::TypedAnswer, false, 1, {}},
      {22, 99, WayKind::TypedAnswer, false, 1, {}},
      {25, 30, WayKind::GoTo, false, 1, {"Down"}},
      {30, 31, WayKind::Chance, false, 1, {"Climb"}},
      {30, 30, WayKind::Chance, false, 1, {"Climb"}},
      {31, 30, WayKind::Next, false, 1, {}},
      {40, 2, WayKind::GoTo, false, 1, {"Home"}},
  };
  // Copies each map way into the local struct so that the defaulted == can compare every field at
  // once.
  std::vector<Way> found;
  for (const compiler::MapWay& w : map.ways)
    found.push_back({w.from, w.to, w.kind, w.aside, w.count, w.captions});
  EXPECT_EQ(found.size(), expected.size());
  for (const Way& way : expected)
    EXPECT_NE(std::find(found.begin(), found.end(), way), found.end())
        << way.from << " -> " << way.to << " of kind " << int(way.kind) << " is missing";
}

// Each page's heading is its text between <H> and <J>: on page 20, <a> becomes a blank and <B>…<D>
// gives only its words, so both 20 and 22 read "The Stone Room". Pages 30 and 50 become entries
// through restarts.txt's 29 and describe=49, which point at the next page, as bookc's fixtures
// note.
TEST(BookMap, MarksEachPage) {
  const compiler::BookMap map = MapOf(kMapBook);
  struct PageCase {
    int number;
    const char* heading;
    bool written, empty, entry, reached;
    const char* group;
  };
  // Page 40 is unreached but its link to 2 still places it in the Stone Room group, and 99, never
  // written, joins that group through page 22's link.
  const PageCase cases[] = {
      {2, "Start", true, false, true, true, "The Stone Room"},   // the opening: an entry
      {3, "Restart", true, false, true, true, ""},               // its way back does not bind it
      {20, "The Stone Room", true, false, false, true, "The Stone Room"},  // <a> is a blank
      {21, "Hall", true, false, false, true, "The Stone Room"},
      {22, "The Stone Room", true, false, false, true, "The Stone Room"},
      {23, "A Closer Look", true, false, false, true, "The Stone Room"},  // only its loop leads there
      {25, "Passage", true, false, false, true, ""},              // between two groups
      {30, "Well", true, false, true, true, "Well"},              // the restart point's page
      {31, "Deep Well", true, false, false, true, "Well"},
      {40, "Forgotten", true, false, false, false, "The Stone Room"},  // nothing reaches it
      {41, "", true, true, false, false, ""},                     // an empty page
      {50, "Coins", true, false, true, true, ""},                 // a variable's description
      {99, "", false, false, false, false, "The Stone Room"},     // linked, never written
  };
  // The map holds one page per written file plus each linked target without a file, here 99:
  // thirteen in all.
  EXPECT_EQ(map.pages.size(), std::size(cases));
  for (const PageCase& k : cases) {
    const compiler::MapPage* page = map.Page(k.number);
    ASSERT_NE(page, nullptr) << "page " << k.number;
    EXPECT_EQ(page->heading, k.heading) << "page " << k.number;
    EXPECT_EQ(std::tie(page->written, page->empty, page->entry, page->reached),
              std::tie(k.written, k.empty, k.entry, k.reached))
        << "page " << k.number;
    EXPECT_EQ(GroupOf(map, k.number), k.group) << "page " << k.number;
  }
  EXPECT_EQ(map.title, "Map Fixture");
}

// Each line's text is looked up as a substring of the dot output, so only the leading attributes
// of a declaration or edge are pinned, and later attributes may follow.
TEST(BookMap, DotDrawsEveryPageAndWayInItsStyle) {
  const compiler::BookMap map = MapOf(kMapBook);
  const std::string dot = compiler::MapToDot(map);
  struct Line {
    const char* what;
    const char* text;
  };
  // The kinds differ only by color, style, pen width or arrowhead. Two picture buttons on one way
  // are drawn once with penwidth=2 and a tooltip that starts with their count.
  const Line lines[] = {
      {"a go-to", "p2 -> p20 [color=\"#202020\""},
      {"the toolbar's Next", "p2 -> p20 [color=\"#909090\", style=bold"},
      {"the toolbar's Prev", "p21 -> p20 [color=\"#909090\", style=\"bold,dashed\""},
      {"a restart point", "p3 -> p30 [color=\"#c0392b\", style=dotted"},
      {"a button", "p20 -> p21 [color=\"#1f5fbf\""},
      {"two picture buttons as one way", "p20 -> p22 [color=\"#2e8b57\", penwidth=2, tooltip=\"2 x \"]"},
      {"a page read aside", "p20 -> p23 [color=\"#202020\", arrowhead=onormal, tooltip=\"Look closer\"]"},
      {"a typed answer", "p22 -> p99 [color=\"#7b3fa0\", style=dashed"},
      {"a chance roll", "p30 -> p31 [color=\"#d07000\", style=dashed"},
      {"an entry page", "p2 [label=\"2\\nStart\", tooltip=\"Start\", peripheries=2]"},
      {"a page nothing reaches", "p40 [label=\"40\\nForgotten\", tooltip=\"Forgotten\", "
                                 "style=\"rounded,filled,dashed\""},
      {"a page without a file", "p99 [label=\"99\\n(no file)\", style=\"rounded,dotted\""},
      {"an empty page", "p41 [label=\"41\\n(empty)\""},
      {"the first group", "label=\"The Stone Room\"; style=\"rounded,filled\""},
      {"the second group", "label=\"Well\"; style=\"rounded,filled\""},
  };
  for (const Line& line : lines)
    EXPECT_NE(dot.find(line.text), std::string::npos) << line.what << " is not drawn:\n" << dot;
  // Each page is declared once, inside its group's frame or outside every frame.
  for (const compiler::MapPage& page : map.pages) {
    // A page declaration is "p<number> [label=". Searching again from just past the first hit must
    // find nothing, so a page drawn both inside a frame and outside it fails here.
    const std::string declared = "p" + std::to_string(page.number) + " [label=";
    size_t first = dot.find(declared);
    EXPECT_NE(first, std::string::npos) << "page " << page.number;
    EXPECT_EQ(dot.find(declared, first + 1), std::string::npos) << "page " << page.number;
  }
}

// A backslash and a double quote in the title, a heading or a caption each gain a leading
// backslash in the dot text, and the byte outside plain ASCII in page 2's heading comes out as
// '?'.
TEST(BookMap, QuotesAndByteTextsAreSafeInDot) {
  std::map<std::string, std::string> files = {
      {"header.txt", "title: \"A \\\"Quoted\\\" Book\"\n"},
      {"paragraphs/2.qf", "<H>Back\\slash \"and\" caf\xe9<J><F> <M \"Say \\ hi\" @2> <G>\n"},
  };
  const std::string dot = compiler::MapToDot(MapOf(files));
  EXPECT_NE(dot.find("digraph \"A \\\"Quoted\\\" Book\""), std::string::npos) << dot;
  // Page 2 links to itself, so it is reached and its label and tooltip both appear.
  EXPECT_NE(dot.find("label=\"2\\nBack\\\\slash \\\"and\\\" caf?\""), std::string::npos) << dot;
  EXPECT_NE(dot.find("tooltip=\"Say \\\\ hi\""), std::string::npos) << dot;
}

// A compile error in the book's pages is passed through, prefixed with file and line, and the
// result's map is left without pages.
TEST(BookMap, ABookWithErrorsGetsThemAndNoMap) {
  compiler::MapResult result = compiler::MapBook({{{"paragraphs/2.qf", "<M \"Go\" @300> <G>"}}});
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.errors.front().find("paragraphs/2.qf:1:"), std::string::npos);
  EXPECT_TRUE(result.map.pages.empty());
}

// Maps the full Glimmerdeep source named by QF_GLIMMERDEEP_SOURCE. Source reading and mapping must
// both succeed before the groups are checked.
TEST(BookMap, GlimmerdeepsSevenChambersAreGroupsOfTheirOwn) {
  std::vector<std::string> errors;
  compiler::MapResult result = compiler::MapBook(compiler::ReadBookSource(QF_GLIMMERDEEP_SOURCE, &errors));
  ASSERT_TRUE(errors.empty());
  ASSERT_TRUE(result.ok());
  const compiler::BookMap& map = result.map;
  // Each challenge's room, and the pages of its rounds: round start, guess, evaluation,
  // won, prize, lost, penalty, items.
  struct Chamber {
    const char* room;
    std::vector<int> pages;
  };
  // For each room, the first listed page decides the group. That group must carry the room's name
  // and hold all eight pages of the room's rounds.
  const Chamber chambers[] = {
      {"The Ember Hall", {175, 173, 169, 170, 177, 172, 176, 179}},
      {"The Cinder Stair", {192, 190, 187, 188, 193, 189, 191, 194}},
      {"The Brazier Court", {201, 199, 196, 197, 202, 198, 200, 203}},
      {"The Kiln of Echoes", {210, 208, 205, 206, 211, 207, 209, 212}},
      {"The Furnace Gallery", {219, 217, 214, 215, 220, 216, 218, 221}},
      {"The Pyre Garden", {228, 226, 223, 224, 229, 225, 227, 230}},
      {"The Throne of Coals", {237, 235, 232, 233, 238, 234, 236, 240}},
  };
  // Holds each chamber's group; a failed insert means an earlier chamber already owns that group.
  std::set<int> groupsSeen;
  for (const Chamber& chamber : chambers) {
    const int group = map.Page(chamber.pages.front())->group;
    ASSERT_GE(group, 0) << chamber.room;
    EXPECT_EQ(map.groups[size_t(group)].name, chamber.room);
    EXPECT_TRUE(groupsSeen.insert(group).second) << chamber.room << " shares its group";
    for (int page : chamber.pages) EXPECT_EQ(map.Page(page)->group, group) << chamber.room << ", page " << page;
  }
  // Pages every challenge uses belong to none of them.
  for (int shared : {171, 180, 181, 182, 183, 3})
    EXPECT_EQ(map.Page(shared)->group, -1) << "page " << shared;
  // The book has no page nothing reaches, as its compile has no such warning.
  for (const compiler::MapPage& page : map.pages)
    EXPECT_TRUE(page.reached || page.empty) << "page " << page.number;
  // Pages 8 to 10 count as empty, which is what lets them pass the reached-or-empty loop above.
  for (int empty : {8, 9, 10}) EXPECT_TRUE(map.Page(empty)->empty) << "page " << empty;
}

}  // namespace
}  // namespace qf::test
