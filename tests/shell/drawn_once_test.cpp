// A page whose new controls are placed by a pass that only measures is drawn from what
// that pass kept. For every page of the book, in two readings, that drawing is the one a
// full pass of the layout makes when the same page is painted again, and a page turn
// draws once.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "book/variables.h"
#include "tests/support/book_pages.h"
#include "tests/support/book_variables.h"

namespace qf::test {
namespace {

using Draw = platform::HeadlessPlatform::Draw;

// The font only where it is drawn in: a bitmap is drawn in no font.
std::string Describe(const Draw& d) {
  const int font = d.kind == platform::HeadlessPlatform::DrawKind::Text ? int(d.font) : -1;
  return std::to_string(int(d.kind)) + " " + std::to_string(d.rect.left) + "," + std::to_string(d.rect.top) + ".." +
         std::to_string(d.rect.right) + "," + std::to_string(d.rect.bottom) + " f" + std::to_string(font) +
         " h" + std::to_string(int(d.horizontal)) + " v" + std::to_string(int(d.vertical)) + " #" +
         std::to_string(d.resourceId) + " \"" + d.text + "\"";
}

std::vector<std::string> Describe(const std::vector<Draw>& draws) {
  std::vector<std::string> lines;
  for (const Draw& d : draws) lines.push_back(Describe(d));
  return lines;
}

struct ReadingCase {
  const char* name;
  void (*prepare)(book::Reading&);
};
void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class DrawnOnce : public testing::TestWithParam<ReadingCase> {};

TEST_P(DrawnOnce, EveryPageDrawsFromItsPlacingPassWhatAFullPassDraws) {
  const std::unique_ptr<book::Book> book = book::Book::FromFile(book::EmbeddedBookFile(), nullptr);
  ASSERT_TRUE(book);
  platform::HeadlessPlatform platform;
  BookPages pages(*book, platform);
  if (GetParam().prepare) GetParam().prepare(pages.reading());
  int withControls = 0;
  for (int p = 1; p <= 250; ++p) {
    if (!book->paragraphs().Exists(p)) continue;
    SCOPED_TRACE("paragraph " + std::to_string(p));
    const int erasesBefore = platform.paints;
    const size_t controlsBefore = platform.controls.size();
    pages.Build(p);
    const std::vector<std::string> turned = Describe(platform.draws);
    const bool hasControls = platform.controls.size() > controlsBefore;
    withControls += hasControls;
    EXPECT_EQ(platform.paints - erasesBefore, 1) << "the page turn erases and draws once";
    std::vector<std::pair<int, platform::Rect>> placed;
    for (const auto& control : platform.controls)
      if (control.alive) placed.emplace_back(control.moves, control.rect);

    // Painted again: every control in place, a full pass that draws.
    pages.Repaint();
    EXPECT_EQ(Describe(platform.draws), turned);
    std::vector<std::pair<int, platform::Rect>> after;
    for (const auto& control : platform.controls)
      if (control.alive) after.emplace_back(control.moves, control.rect);
    EXPECT_EQ(after, placed) << "nothing moves when the page is painted again";
    if (HasFailure()) break;
  }
  EXPECT_GT(withControls, 50);
}

INSTANTIATE_TEST_SUITE_P(Readings, DrawnOnce,
                         testing::Values(ReadingCase{"AtTheStart", nullptr},
                                         ReadingCase{"DeepInTheLastChallenge", DeepInTheLastChallenge}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qf::test
