// The artwork as the program carries it: every bitmap the book and the toolbar ask for is
// there at its exact size, the size catalog agrees with the bitmaps, and unknown ids are
// reported absent rather than answered with some other picture.
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "book/variables.h"
#include "resources/bitmap_catalog.h"
#include "resources/bitmap_list.h"
#include "shell/qt/qt_bitmaps.h"
#include "tests/qt/listed_bitmaps.h"

namespace qf {
namespace {

using resources::BitmapLine;
using resources::BitmapSize;
using shell::qt::ApplicationIcon;
using shell::qt::LoadBitmap;
using test::ListedLines;

struct Size {
  int width, height;
};

// The book's picture table: picture number = index, with the size each bitmap must have.
struct BookPicture {
  int resourceId;
  Size size;
};
constexpr BookPicture kBookPictures[33] = {
    {1100, {159, 134}}, {1708, {280, 160}}, {1712, {320, 226}}, {1724, {16, 9}},
    {1723, {22, 22}},   {1703, {78, 103}},  {1714, {78, 103}},  {1730, {78, 103}},
    {1733, {78, 103}},  {1726, {78, 103}},  {1728, {78, 103}},  {1704, {16, 16}},
    {1715, {16, 16}},   {1731, {16, 16}},   {1734, {16, 16}},   {1727, {16, 16}},
    {1729, {16, 16}},   {1717, {16, 16}},   {1720, {16, 16}},   {1718, {16, 16}},
    {1719, {16, 16}},   {1716, {83, 90}},   {1713, {80, 20}},   {1722, {26, 20}},
    {1707, {20, 30}},   {1709, {20, 30}},   {1732, {62, 79}},   {1711, {20, 20}},
    {1706, {90, 62}},   {1710, {200, 240}}, {1725, {227, 193}}, {1721, {20, 30}},
    {1705, {20, 20}},
};
constexpr int kBlankSpacer = 1717;
constexpr int kToolbarFirst = 1107, kToolbarLast = 1115;

// Checks that resource `id` loads, and is catalogued, at exactly `size`.
void ExpectBitmap(int id, Size size) {
  SCOPED_TRACE(id);
  const QImage image = LoadBitmap(id);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), size.width);
  EXPECT_EQ(image.height(), size.height);
  const auto catalogued = BitmapSize(id);
  ASSERT_TRUE(catalogued.has_value());
  EXPECT_EQ(catalogued->first, size.width);
  EXPECT_EQ(catalogued->second, size.height);
}

// How far a pixel is from white (opaque pictures) or how opaque it is (transparent ones).
int Ink(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  if (image.hasAlphaChannel()) return c.alpha();
  return 255 - std::min({c.red(), c.green(), c.blue()});
}

int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += Ink(image, x, y) > 32;
  return inked;
}

int MostSaturated(const QImage& image) {
  int most = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 64) most = std::max(most, c.hsvSaturation());
    }
  return most;
}

TEST(Bitmaps, EveryListedBitmapLoadsAtItsListedSizeOnItsGround) {
  const auto lines = ListedLines();
  ASSERT_FALSE(lines.empty());
  for (const BitmapLine& line : lines) {
    if (line.ground == resources::Ground::Icon) continue;
    ExpectBitmap(line.id, {line.width, line.height});
    // Pictures are copied onto the white page as they are; toolbar bitmaps sit on buttons.
    EXPECT_EQ(LoadBitmap(line.id).hasAlphaChannel(), line.ground == resources::Ground::Clear)
        << line.id;
  }
}

TEST(Bitmaps, EveryBookPictureExistsAtItsSize) {
  for (const BookPicture& picture : kBookPictures) ExpectBitmap(picture.resourceId, picture.size);
}

TEST(Bitmaps, EmbeddedBookPicturesResolve) {
  std::string error;
  auto book = book::Book::FromFile(book::EmbeddedBookFile(), &error);
  ASSERT_TRUE(book) << error;
  ASSERT_EQ(book->pictureCount(), 33);
  for (int p = 0; p < book->pictureCount(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(book::PictureResource(*book, p), kBookPictures[p].resourceId);
    ExpectBitmap(book::PictureResource(*book, p), kBookPictures[p].size);
  }
}

TEST(Bitmaps, ToolbarBitmapsAre40By22) {
  for (int id = kToolbarFirst; id <= kToolbarLast; ++id) ExpectBitmap(id, {40, 22});
}

TEST(Bitmaps, EveryPictureIsDrawnButTheBlankSpacer) {
  for (const BookPicture& picture : kBookPictures) {
    const QImage image = LoadBitmap(picture.resourceId);
    if (picture.resourceId == kBlankSpacer)
      EXPECT_EQ(InkedPixels(image), 0) << "the spacer must stay blank";
    else
      EXPECT_GT(InkedPixels(image), image.width() * image.height() / 10) << picture.resourceId;
  }
  for (int id = kToolbarFirst; id <= kToolbarLast; ++id)
    EXPECT_GT(InkedPixels(LoadBitmap(id)), 40) << id;
}

TEST(Bitmaps, DisabledToolbarBitmapsAreGreyAndTheEnabledOnesAreNot) {
  struct Pair {
    int enabled, disabled;
  } pairs[] = {{1109, 1113}, {1110, 1114}, {1111, 1115}};
  for (const Pair& pair : pairs) {
    EXPECT_GT(MostSaturated(LoadBitmap(pair.enabled)), 100) << pair.enabled;
    EXPECT_LT(MostSaturated(LoadBitmap(pair.disabled)), 40) << pair.disabled;
  }
}

TEST(Bitmaps, ApplicationIconComesInSmallAndLargeSizes) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  const auto sizes = icon.availableSizes();
  for (int side : {16, 32, 48, 256}) {
    SCOPED_TRACE(side);
    EXPECT_TRUE(sizes.contains(QSize(side, side)));
    const QImage image = icon.pixmap(side, side).toImage();
    EXPECT_EQ(image.size(), QSize(side, side));
    EXPECT_GT(InkedPixels(image), side * side / 4);
  }
}

TEST(Bitmaps, UnknownIdsAreAbsent) {
  // 420 is the icon, not a bitmap; the others name nothing.
  for (int id : {-1, 0, 1, 420, 1099, 1106, 1116, 1735, 65535, 70000}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(LoadBitmap(id).isNull());
    EXPECT_FALSE(BitmapSize(id).has_value());
    EXPECT_EQ(resources::BitmapRow(id), -1);
  }
  for (int row : {-1, resources::BitmapCount(), 70000}) EXPECT_EQ(resources::BitmapId(row), -1) << row;
}

// A store keeps a slot per catalog row: each listed bitmap has a row of its own that leads
// back to it.
TEST(Bitmaps, EveryListedBitmapHasARowOfItsOwn) {
  const auto lines = ListedLines();
  ASSERT_FALSE(lines.empty());
  std::vector<bool> taken(size_t(resources::BitmapCount()), false);
  for (const BitmapLine& line : lines) {
    if (line.ground == resources::Ground::Icon) continue;
    const int row = resources::BitmapRow(line.id);
    ASSERT_GE(row, 0) << line.id;
    ASSERT_LT(row, resources::BitmapCount()) << line.id;
    EXPECT_FALSE(taken[size_t(row)]) << line.id;
    taken[size_t(row)] = true;
    EXPECT_EQ(resources::BitmapId(row), line.id);
  }
}

}  // namespace
}  // namespace qf
