/*
 * Checks the bitmap list parser and its file naming. ParseBitmapList turns a list text into one
 * record per bitmap line, skipping comments, blank lines and '## ' headings, which tag the lines
 * after them with a section, and accepting CRLF endings; RenderedFileName then derives each
 * record's output name. A bad line makes the parse return an empty result, with an error that
 * names the line.
 */
#include "resources/bitmap_list.h"

#include <gtest/gtest.h>

#include <string>

namespace qf::resources {
namespace {

TEST(ParseBitmapList, ReadsBitmapsIconSizesAndSections) {
  std::string error;
  auto lines = ParseBitmapList(
      "# comment\n"
      "\n"
      "## Treasures\n"
      "1703  78 103 white blue gem, large\r\n"
      "## Toolbar\n"
      "1112 40 22 clear toolbar: help\n"
      "420 16 16 icon application icon\n"
      "420 256 256 icon application icon",
      &error);
  ASSERT_TRUE(lines) << error;
  // The comment, blank and heading lines make no records, so only the four bitmap lines remain.
  ASSERT_EQ(lines->size(), 4u);
  const BitmapLine& gem = (*lines)[0];
  EXPECT_EQ(gem.id, 1703);
  EXPECT_EQ(gem.width, 78);
  EXPECT_EQ(gem.height, 103);
  EXPECT_EQ(gem.ground, Ground::White);
  EXPECT_EQ(gem.role, "blue gem, large");
  EXPECT_EQ(gem.section, "Treasures");
  // Skipped lines still count toward line numbers, so the gem, on the fourth line of the text,
  // gets 4.
  EXPECT_EQ(gem.lineNumber, 4);
  EXPECT_EQ((*lines)[1].ground, Ground::Clear);
  EXPECT_EQ((*lines)[1].section, "Toolbar");
  EXPECT_EQ(RenderedFileName(gem), "1703.png");
  EXPECT_EQ(RenderedFileName(gem, 2), "1703@2x.png");
  // An icon entry is named by its id and its size, and a scale of 2 adds no @2x suffix.
  EXPECT_EQ(RenderedFileName((*lines)[3]), "420_256.png");
  EXPECT_EQ(RenderedFileName((*lines)[3], 2), "420_256.png") << "an icon size is rendered once";
}

TEST(ParseBitmapList, RejectsABadLineNamingItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"x 16 16 white a", "line 1: bad resource id"},
      {"0 16 16 white a", "line 1: bad resource id"},
      {"65536 16 16 white a", "line 1: bad resource id"},
      {"\n1 0 16 white a", "line 2: bad width"},
      {"1 16 5000 white a", "line 1: bad height"},
      {"1 16 16x white a", "line 1: bad height"},
      {"1 16 16 grey a", "line 1: ground must be white, clear or icon"},
      {"1 16 16 white", "line 1: missing role"},
      {"1 16 16 white a\n1 8 8 clear b", "line 2: resource id 1 already listed on line 1"},
      {"420 16 16 icon a\n420 16 16 white b", "line 2: resource id 420 already listed on line 1"},
      {"420 16 16 icon a\n420 16 16 icon b", "line 2: icon size listed twice"},
      {"420 16 32 icon a", "line 1: icon sizes are square"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseBitmapList(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace qf::resources
