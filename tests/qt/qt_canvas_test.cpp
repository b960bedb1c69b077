// The page canvas on real fonts and real bitmaps: measuring, the three alignments, the
// inversion of a title band, bitmaps at their natural size, and the bitmap store.
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "shell/qt/qt_bitmaps.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/page_fonts.h"
#include "shell/qt/painter_canvas.h"
#include "tests/qt/qt_page_harness.h"

namespace qf::test {
namespace {

using platform::HorizontalAlign;
using platform::PageFont;
using platform::VerticalAlign;
using shell::qt::BitmapStore;
using shell::qt::PageFonts;
using shell::qt::PainterCanvas;

PageFonts Fonts(int height = 21) {
  PageFonts fonts;
  fonts.window = QApplication::font();
  fonts.SetPageHeight(height);
  return fonts;
}

QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The columns and rows that hold dark pixels.
QRect Ink(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST(PageFontsTest, AreTheCarriedOpenSansFacesAtThePixelHeightAsked) {
  for (int height : {13, 21, 27}) {
    SCOPED_TRACE(height);
    const PageFonts fonts = Fonts(height);
    for (const QFont* font : {&fonts.light, &fonts.bold}) {
      const QFontInfo info(*font);
      EXPECT_EQ(info.family(), QStringLiteral("Open Sans"));
      EXPECT_EQ(info.pixelSize(), height);
    }
    EXPECT_EQ(QFontInfo(fonts.light).styleName(), QStringLiteral("Light"));
    EXPECT_EQ(QFontInfo(fonts.bold).styleName(), QStringLiteral("Bold"));
    // The line height the page measures is the face's ascent + descent, about 1.36 em.
    const int lineHeight = QFontMetrics(fonts.light).height();
    EXPECT_GE(lineHeight, height * 13 / 10);
    EXPECT_LE(lineHeight, height * 15 / 10);
  }
}

TEST(PainterCanvasTest, MeasuresInTheSelectedFontAsItDraws) {
  const PageFonts fonts = Fonts();
  BitmapStore bitmaps;
  PainterCanvas canvas(fonts, bitmaps, nullptr, {});
  const std::string text = "The Ember Hall & the well";
  canvas.SelectFont(PageFont::Light);
  const platform::Size light = canvas.TextExtent(text);
  canvas.SelectFont(PageFont::Bold);
  const platform::Size bold = canvas.TextExtent(text);
  canvas.SelectFont(PageFont::Window);
  const platform::Size window = canvas.TextExtent(text);
  EXPECT_EQ(light.width, QFontMetrics(fonts.light).horizontalAdvance(QString::fromStdString(text)));
  EXPECT_GT(bold.width, light.width) << "the bold face is wider than the light one";
  EXPECT_EQ(light.height, QFontMetrics(fonts.light).height());
  EXPECT_EQ(window.width, QFontMetrics(fonts.window).horizontalAdvance(QString::fromStdString(text)));
  // A prefix is never wider than the whole, and the '&' counts as a character.
  EXPECT_LT(canvas.TextExtent("The Ember Hall &").width, window.width);
  EXPECT_GT(canvas.TextExtent("&").width, 0);

  // What is drawn takes the measured width: the ink ends within a pixel or two of it.
  QImage image = WhiteImage(400, 40);
  QPainter painter(&image);
  PainterCanvas drawing(fonts, bitmaps, &painter, image.rect());
  drawing.SelectFont(PageFont::Light);
  drawing.DrawTextLine({0, 0, 400, 40}, text, HorizontalAlign::Left, VerticalAlign::Centre);
  painter.end();
  const QRect ink = Ink(image);
  EXPECT_NEAR(ink.right() + 1, light.width, 3);
}

struct AlignCase {
  const char* name;
  HorizontalAlign horizontal;
  VerticalAlign vertical;
  bool top;
};

// The layout measures a text's prefixes one after the other; each answer must be what a
// fresh measurement of that text in that font gives, whatever was measured before it.
TEST(PainterCanvasTest, MeasuresEachTextAsIfNothingCameBefore) {
  PageFonts fonts = Fonts();
  BitmapStore bitmaps;
  PainterCanvas canvas(fonts, bitmaps, nullptr, {});
  struct Step {
    PageFont font;
    const char* text;
    int pageHeight;  // the page fonts' size at this step
  };
  const Step steps[] = {
      {PageFont::Light, "The ", 21}, {PageFont::Light, "The Ember ", 21},  // prefixes ending at blanks
      {PageFont::Light, "The Ember Hall", 21},                             // the whole, no blank at its end
      {PageFont::Light, "The Ember Hall glows ", 21},  // longer than one that did not end at a blank
      {PageFont::Bold, "The Ember Hall glows red ", 21},          // another face
      {PageFont::Light, "Tho Ember Hall glows red and ", 21},     // another text behind the same length
      {PageFont::Light, "Tho Ember Hall glows red and gold ", 13},  // the faces made smaller
      {PageFont::Window, "Tho Ember Hall glows red and gold in ", 13},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    fonts.SetPageHeight(step.pageHeight);
    canvas.SelectFont(step.font);
    const QFont& font = step.font == PageFont::Bold ? fonts.bold : step.font == PageFont::Light ? fonts.light : fonts.window;
    EXPECT_EQ(canvas.TextExtent(step.text).width, QFontMetrics(font).horizontalAdvance(QString::fromLatin1(step.text)));
  }
}

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, PlacesTheLineInItsBand) {
  const AlignCase& c = GetParam();
  const PageFonts fonts = Fonts();
  BitmapStore bitmaps;
  QImage image = WhiteImage(300, 100);
  QPainter painter(&image);
  PainterCanvas canvas(fonts, bitmaps, &painter, image.rect());
  canvas.SelectFont(PageFont::Bold);
  const platform::Rect band{50, 10, 250, 90};  // 200 wide, 80 high
  canvas.DrawTextLine(band, "Hello", c.horizontal, c.vertical);
  painter.end();
  const QRect ink = Ink(image);
  ASSERT_FALSE(ink.isNull());
  switch (c.horizontal) {
    case HorizontalAlign::Left: EXPECT_NEAR(ink.left(), 50, 3); break;
    case HorizontalAlign::Centre: EXPECT_NEAR(ink.center().x(), 150, 3); break;
    case HorizontalAlign::Right: EXPECT_NEAR(ink.right(), 249, 3); break;
  }
  if (c.top) {
    EXPECT_LT(ink.top(), 10 + 12);
  } else {
    EXPECT_NEAR(ink.center().y(), 50, 6);
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, AlignTest,
                         ::testing::Values(AlignCase{"LeftCentred", HorizontalAlign::Left, VerticalAlign::Centre, false},
                                           AlignCase{"CentreCentred", HorizontalAlign::Centre, VerticalAlign::Centre, false},
                                           AlignCase{"RightCentred", HorizontalAlign::Right, VerticalAlign::Centre, false},
                                           AlignCase{"CentreTop", HorizontalAlign::Centre, VerticalAlign::Top, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PainterCanvasTest, ClipsTextToItsBandAndDrawsAmpersandsAsTheyStand) {
  const PageFonts fonts = Fonts();
  BitmapStore bitmaps;
  QImage image = WhiteImage(300, 60);
  QPainter painter(&image);
  PainterCanvas canvas(fonts, bitmaps, &painter, image.rect());
  canvas.SelectFont(PageFont::Light);
  canvas.DrawTextLine({10, 10, 60, 50}, "a very long line that does not fit", HorizontalAlign::Left,
                      VerticalAlign::Centre);
  painter.end();
  EXPECT_LE(Ink(image).right(), 59);

  // With mnemonic processing "&&" would come out as one '&', half as wide.
  const auto inkWidth = [&](const char* text) {
    QImage shot = WhiteImage(300, 40);
    QPainter p(&shot);
    PainterCanvas c(fonts, bitmaps, &p, shot.rect());
    c.SelectFont(PageFont::Bold);
    c.DrawTextLine({0, 0, 300, 40}, text, HorizontalAlign::Left, VerticalAlign::Centre);
    p.end();
    return Ink(shot).width();
  };
  EXPECT_GT(inkWidth("&&&&"), inkWidth("&&") * 3 / 2);
}

TEST(PainterCanvasTest, InvertsTheBandAndErasesToWhite) {
  const PageFonts fonts = Fonts();
  BitmapStore bitmaps;
  QImage image = WhiteImage(100, 50);
  image.setPixel(10, 10, qRgb(0, 0, 0));
  image.setPixel(11, 10, qRgb(200, 40, 0));
  QPainter painter(&image);
  PainterCanvas canvas(fonts, bitmaps, &painter, image.rect());
  canvas.InvertRect({0, 0, 50, 20});
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(11, 10) & 0xFFFFFF, 0x37D7FFu);
  EXPECT_EQ(image.pixel(50, 0) & 0xFFFFFF, 0xFFFFFFu) << "right edge is exclusive";
  EXPECT_EQ(image.pixel(0, 20) & 0xFFFFFF, 0xFFFFFFu) << "bottom edge is exclusive";
  canvas.ErasePage();
  painter.end();
  EXPECT_EQ(DarkPixels(image, image.rect()), 0);
}

// A paint of several passes: each erase leaves nothing of what the pass before it drew,
// text, inverted bands and bitmaps alike, wherever they were.
TEST(PainterCanvasTest, EachEraseLeavesNothingOfThePassBefore) {
  const PageFonts fonts = Fonts();
  BitmapStore bitmaps;
  QImage image = WhiteImage(400, 300);
  image.fill(Qt::black);  // what the widget showed before this paint
  QPainter painter(&image);
  PainterCanvas canvas(fonts, bitmaps, &painter, image.rect());
  canvas.ErasePage();
  EXPECT_EQ(DarkPixels(image, image.rect()), 0);

  const platform::BitmapHandle gem = bitmaps.LoadBitmap(1703);
  ASSERT_TRUE(gem);
  canvas.SelectFont(PageFont::Bold);
  canvas.DrawTextLine({0, 0, 400, 30}, "The Ember Hall", HorizontalAlign::Centre, VerticalAlign::Top);
  canvas.InvertRect({0, 0, 400, 30});
  canvas.DrawBitmap(gem, {300, 180});
  canvas.ErasePage();
  EXPECT_EQ(DarkPixels(image, image.rect()), 0);

  canvas.SelectFont(PageFont::Light);
  canvas.DrawTextLine({10, 100, 390, 130}, "a second pass, lower down", HorizontalAlign::Left, VerticalAlign::Centre);
  EXPECT_GT(DarkPixels(image, image.rect()), 0);
  canvas.ErasePage();
  painter.end();
  EXPECT_EQ(DarkPixels(image, image.rect()), 0);
}

TEST(PainterCanvasTest, CopiesABitmapAtItsNaturalSize) {
  const PageFonts fonts = Fonts();
  BitmapStore bitmaps;
  const platform::BitmapHandle gem = bitmaps.LoadBitmap(1716);
  ASSERT_TRUE(gem);
  QImage image = WhiteImage(200, 200);
  QPainter painter(&image);
  PainterCanvas canvas(fonts, bitmaps, &painter, image.rect());
  canvas.DrawBitmap(gem, {30, 40});
  canvas.DrawBitmap({}, {0, 0});  // a null handle draws nothing
  painter.end();
  QImage expected = WhiteImage(83, 90);
  QPainter onWhite(&expected);
  onWhite.drawImage(0, 0, shell::qt::LoadBitmap(1716));
  onWhite.end();
  EXPECT_EQ(image.copy(30, 40, 83, 90), expected);
  EXPECT_EQ(DarkPixels(image, QRect(0, 0, 30, 200)), 0);
  EXPECT_EQ(DarkPixels(image, QRect(113, 0, 87, 200)), 0);
}

TEST(BitmapStoreTest, KnowsSizesLoadsOncePerIdAndRefusesMissingOnes) {
  BitmapStore bitmaps;
  EXPECT_EQ(bitmaps.BitmapSize(1708), (platform::Size{280, 160}));
  EXPECT_EQ(bitmaps.BitmapSize(1112), (platform::Size{40, 22}));
  EXPECT_EQ(bitmaps.BitmapSize(kMissingBitmap), std::nullopt);
  EXPECT_EQ(bitmaps.BitmapSize(-3), std::nullopt);
  EXPECT_FALSE(bitmaps.LoadBitmap(kMissingBitmap));

  const platform::BitmapHandle first = bitmaps.LoadBitmap(1708), second = bitmaps.LoadBitmap(1708);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // Decoded once: both handles show the very same image data.
  EXPECT_EQ(bitmaps.Image(first)->cacheKey(), bitmaps.Image(second)->cacheKey());
  bitmaps.FreeBitmap(first);
  EXPECT_EQ(bitmaps.Image(first), nullptr);
  EXPECT_NE(bitmaps.Image(second), nullptr);
  bitmaps.FreeBitmap({});
  EXPECT_EQ(bitmaps.LoadedCount(), 1);
  // A later load takes the freed handle's place; the freed handle still names nothing,
  // and freeing it again frees nothing.
  const platform::BitmapHandle later = bitmaps.LoadBitmap(1112);
  ASSERT_TRUE(later);
  EXPECT_NE(later, first);
  EXPECT_EQ(bitmaps.Image(first), nullptr);
  bitmaps.FreeBitmap(first);
  EXPECT_NE(bitmaps.Image(later), nullptr);
  EXPECT_EQ(bitmaps.LoadedCount(), 2);
  for (const int forged : {-1, 1 << 30, 0xFFFF, second.value + 1}) EXPECT_EQ(bitmaps.Image({forged}), nullptr) << forged;
}

// A whole reading goes through every picture: the ones no page holds are kept only
// within a small budget, the most recently used first.
TEST(BitmapStoreTest, KeepsOnlyTheRecentlyUsedIdleBitmapsWithinItsBudget) {
  BitmapStore bitmaps;
  std::vector<std::pair<int, qint64>> used;  // resource id, image identity
  for (int id = 1700; id < 1740; ++id) {
    const platform::BitmapHandle handle = bitmaps.LoadBitmap(id);
    if (!handle) continue;
    used.emplace_back(id, bitmaps.Image(handle)->cacheKey());
    bitmaps.FreeBitmap(handle);
    EXPECT_LE(bitmaps.IdleBytes(), BitmapStore::kIdleBudget);
  }
  ASSERT_GT(used.size(), 20u);
  EXPECT_GT(bitmaps.IdleBytes(), 0);
  // The last one is still decoded; the first was let go and is decoded again.
  const platform::BitmapHandle last = bitmaps.LoadBitmap(used.back().first);
  const platform::BitmapHandle first = bitmaps.LoadBitmap(used.front().first);
  EXPECT_EQ(bitmaps.Image(last)->cacheKey(), used.back().second);
  EXPECT_NE(bitmaps.Image(first)->cacheKey(), used.front().second);
  // A bitmap a handle holds is never let go, however much is loaded after it.
  const qint64 held = bitmaps.Image(first)->cacheKey();
  for (const auto& [id, key] : used) bitmaps.FreeBitmap(bitmaps.LoadBitmap(id));
  EXPECT_EQ(bitmaps.Image(first)->cacheKey(), held);
}

}  // namespace
}  // namespace qf::test
