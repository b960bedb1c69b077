// Inverting a band and copying a picture straight into the painted image: the same bits
// as the paint engine's own raster op and image copy, over pictures and pages of every
// kind of pixel, inside the paint's own region only; and nothing done where the painter
// could not be followed exactly.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "shell/qt/device_pixels.h"
#include "shell/qt/qt_bitmaps.h"

namespace qf::test {
namespace {

using shell::qt::CopyInPlace;
using shell::qt::InvertInPlace;

// A page already painted on: every pixel different, some half transparent where the
// format keeps alpha (as premultiplied pixels are).
QImage PaintedPage(QImage::Format format) {
  QImage image(64, 48, format);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = format == QImage::Format_ARGB32_Premultiplied && x % 5 == 0 ? 128 : 255;
      image.setPixel(x, y, qPremultiply(qRgba(x * 4, y * 5, (x * y) % 256, alpha)));
    }
  return image;
}

// The picture, as carried in the program, a gem on white.
QImage Picture() {
  const QImage gem = shell::qt::LoadBitmap(1723);  // 22 x 22
  EXPECT_EQ(gem.format(), QImage::Format_RGB32);
  return gem;
}

bool SameBits(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width() * a.depth() / 8)) != 0) return false;
  return true;
}

void ToolkitInvert(QPainter& painter, const QRect& area) {
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter.fillRect(area, Qt::white);
  painter.restore();
}

struct Case {
  const char* name;
  QImage::Format format;
  std::function<void(QPainter&)> prepare;  // the painter's state before the drawing
  QRect band;
  QPoint picture;
  // Whether each is written straight into the image.
  bool inverts, copies;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void Still(QPainter&) {}

const Case kCases[] = {
    {"Plain", QImage::Format_RGB32, Still, {3, 4, 50, 20}, {30, 20}, true, true},
    {"MovedByWholePixels", QImage::Format_RGB32, [](QPainter& p) { p.translate(7, -3); }, {3, 4, 50, 20}, {30, 20},
     true, true},
    {"PartlyOffThePage", QImage::Format_RGB32, Still, {-10, -5, 200, 12}, {50, 40}, true, true},
    {"WhollyOffThePage", QImage::Format_RGB32, Still, {70, 0, 10, 10}, {-30, 0}, true, true},
    // The band inverted over half-transparent pixels; a picture is drawn by the engine.
    {"OnPremultipliedPixels", QImage::Format_ARGB32_Premultiplied, Still, {3, 4, 50, 20}, {30, 20}, true,
     false},
    // Followed only by the engine: a move between pixels, a clip of the painter's own, a
    // see-through painter, a scaled one, other pixels.
    {"MovedBetweenPixels", QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0); }, {3, 4, 50, 20}, {30, 20},
     false, false},
    {"ClippedByThePainter", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(10, 10, 20, 20); },
     {3, 4, 50, 20}, {5, 5}, false, false},
    {"SeeThrough", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, {3, 4, 50, 20}, {30, 20}, false,
     false},
    {"Scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, {3, 4, 20, 10}, {10, 10}, false, false},
    {"OnSixteenBitPixels", QImage::Format_RGB16, Still, {3, 4, 50, 20}, {30, 20}, false, false},
};

class DevicePixelsTest : public ::testing::TestWithParam<Case> {};

TEST_P(DevicePixelsTest, WritesTheEnginesOwnBitsOrLeavesItToTheEngine) {
  const Case& c = GetParam();
  const QImage picture = Picture();
  QImage expected = PaintedPage(c.format);
  QImage image = expected.copy();
  {
    QPainter painter(&expected);
    c.prepare(painter);
    ToolkitInvert(painter, c.band);
    painter.drawImage(c.picture, picture);
  }
  QPainter painter(&image);
  c.prepare(painter);
  const QImage before = image.copy();
  EXPECT_EQ(InvertInPlace(painter, c.band), c.inverts);
  if (!c.inverts) {
    EXPECT_TRUE(SameBits(image, before)) << "nothing drawn where the engine must draw";
    ToolkitInvert(painter, c.band);
  }
  EXPECT_EQ(CopyInPlace(painter, c.picture, picture), c.copies);
  if (!c.copies) painter.drawImage(c.picture, picture);
  painter.end();
  EXPECT_TRUE(SameBits(image, expected));
}

INSTANTIATE_TEST_SUITE_P(Painters, DevicePixelsTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A widget's paint over part of it (a strip uncovered by a scroll, a region exposed):
// pixels outside that region are the last paint's and stay as they are.
class Band : public QWidget {
public:
  bool direct = false;
  QImage picture;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect band(2, 6, 60, 30);
    const QPoint at(20, 10);
    if (direct) {
      EXPECT_TRUE(InvertInPlace(painter, band));
      EXPECT_TRUE(CopyInPlace(painter, at, picture));
    } else {
      ToolkitInvert(painter, band);
      painter.drawImage(at, picture);
    }
  }
};

TEST(DevicePixelsTest, KeepsToThePaintsOwnRegion) {
  Band widget;
  widget.picture = Picture();
  widget.setAttribute(Qt::WA_OpaquePaintEvent);
  widget.resize(64, 48);
  // Two parts, each cutting through the band and the picture.
  const QRegion region = QRegion(0, 0, 25, 48) + QRegion(30, 15, 20, 8);
  QImage expected = PaintedPage(QImage::Format_RGB32);
  QImage image = expected.copy();
  widget.render(&expected, QPoint(), region, {});
  widget.direct = true;
  widget.render(&image, QPoint(), region, {});
  EXPECT_FALSE(SameBits(image, PaintedPage(QImage::Format_RGB32)));
  EXPECT_TRUE(SameBits(image, expected));
}

}  // namespace
}  // namespace qf::test
