// Whitening a page row by row: every pixel of every area drawn is whitened, however the
// areas overlap or reach past the page, and rows nothing was drawn on keep their pixels.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/qt/ink_rows.h"

namespace qf::test {
namespace {

using shell::qt::InkRows;

// One run of the test: the areas added to the rows and the page height the rows are kept for,
// which defaults to the 80 x 60 page's own height.
struct InkCase {
  const char* name;
  std::vector<QRect> drawn;
  int height = 60;  // of the page the rows are kept for
};

void PrintTo(const InkCase& c, std::ostream* out) { *out << c.name; }

class InkRowsTest : public ::testing::TestWithParam<InkCase> {};

// The page starts black, and only two things are checked. Every pixel inside an area must turn
// white, and every pixel on a row no area touches must stay black. Pixels on a drawn row but
// outside every area may go either way.
TEST_P(InkRowsTest, WhitensWhatWasDrawnAndKeepsTheRowsNothingWasDrawnOn) {
  const InkCase& c = GetParam();
  const QRect page(0, 0, 80, 60);
  InkRows rows;
  rows.Clear(c.height);
  for (const QRect& area : c.drawn) rows.Add(area);
  QImage image(page.size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    rows.Whiten(painter, page);
  }
  // A height above kMostRows means the whole page must come out white, with no row counted as
  // untouched, as in the 5000-high case.
  const bool whole = c.height > InkRows::kMostRows;
  for (int y = 0; y < page.height(); ++y) {
    bool drawnOn = whole;
    // QRect's bottom is top + height - 1, so QRect(10, 5, 20, 8) covers rows 5 to 12. The empty
    // QRect(30, 30, 0, 0) has bottom 29, so it covers no row.
    for (const QRect& area : c.drawn) drawnOn = drawnOn || (area.top() <= y && y <= area.bottom());
    for (int x = 0; x < page.width(); ++x) {
      bool inside = whole;
      for (const QRect& area : c.drawn) inside = inside || area.contains(x, y);
      const QRgb pixel = image.pixel(x, y);
      if (inside) {
        EXPECT_EQ(pixel, qRgb(255, 255, 255)) << "not whitened at " << x << "," << y;
      }
      if (!drawnOn) {
        EXPECT_EQ(pixel, qRgb(0, 0, 0)) << "whitened at " << x << "," << y;
      }
      // Stop at the first failure so one bad row doesn't give thousands of messages.
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, InkRowsTest,
    ::testing::Values(InkCase{"OneArea", {QRect(10, 5, 20, 8)}},
                      InkCase{"OneRowOnePixel", {QRect(79, 59, 1, 1)}},
                      InkCase{"ApartOnOneRow", {QRect(0, 10, 5, 3), QRect(70, 11, 10, 3)}},
                      InkCase{"OverlappingDown", {QRect(5, 0, 30, 20), QRect(20, 10, 50, 20), QRect(0, 25, 4, 4)}},
                      InkCase{"ReachingPastThePage", {QRect(-10, -5, 30, 10), QRect(60, 55, 40, 20)}},
                      InkCase{"NestedAndEmpty", {QRect(10, 10, 40, 40), QRect(20, 20, 5, 5), QRect(30, 30, 0, 0)}},
                      InkCase{"APageTallerThanTheRowsKept", {QRect(1, 1, 2, 2)}, 5000}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(InkRowsTest, RowsAddedFromAnotherPaintAreWhitenedToo) {
  InkRows first, second;
  first.Clear(20);
  second.Clear(20);
  first.Add(QRect(2, 2, 3, 3));
  second.Add(QRect(10, 12, 4, 2));
  // Adding one InkRows to another merges the second's rows (12 and 13) into the first's (2 to 4).
  first.Add(second);
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    first.Whiten(painter, image.rect());
  }
  EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(13, 13), qRgb(255, 255, 255));
  // Row 8 lies between both sets of rows.
  EXPECT_EQ(image.pixel(3, 8), qRgb(0, 0, 0)) << "a row neither drew on";
}

}  // namespace
}  // namespace qf::test
