// The reader on a dense screen: two device pixels to the logical pixel (the offscreen
// platform's screen as this program's registration sets it up). Text and bitmaps are
// drawn at the screen's density, from the bitmaps' dense renderings, while every figure
// of the layout stays in logical pixels.
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/qt/qt_bitmaps.h"
#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"

namespace qf::test {
namespace {

constexpr qreal kDense = 2;

// 243: a picture on its own line, a picture button, an edit box for four letters, text.
const std::map<std::string, std::string> kBook = {
    {"pictures.txt", "0 1716 83 90\n1 1712 320 226\n"},
    {"paragraphs/243.qf",
     "<H>The Ember Hall<J><F><W 1><V 1><P><W 0>The fire priest waits by the hearth. Which gem glows? "
     "<M $0 245><P>Say its name: <S (ruby) 246 247><P><M \"Back to the gate\" 1><G>"},
};

class DenseScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), kDense)
        << "run with the dense offscreen screen this program is registered with";
  }
};

// The window as drawn, in device pixels.
QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Where `part` lies in `whole`, pixel for pixel; (-1, -1) when nowhere. Candidates are
// the places where the part's darkest pixel would fall.
QPoint Find(const QImage& whole, const QImage& part) {
  QPoint key(0, 0);
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x)
      if (qGray(part.pixel(x, y)) < qGray(part.pixel(key))) key = QPoint(x, y);
  const QRgb keyColour = part.pixel(key);
  const size_t rowBytes = size_t(part.width()) * 4;
  for (int y = 0; y + part.height() <= whole.height(); ++y)
    for (int x = 0; x + part.width() <= whole.width(); ++x) {
      if (whole.pixel(x + key.x(), y + key.y()) != keyColour) continue;
      bool same = true;
      for (int row = 0; same && row < part.height(); ++row)
        same = std::memcmp(whole.constScanLine(y + row) + x * 4, part.constScanLine(row), rowBytes) == 0;
      if (same) return {x, y};
    }
  return {-1, -1};
}

QRect DeviceRect(const QWidget& widget, QWidget& window) {
  const QRect logical(widget.mapTo(&window, QPoint(0, 0)), widget.size());
  return QRect(logical.topLeft() * kDense, logical.size() * kDense);
}

TEST_F(DenseScreenTest, EveryLayoutFigureStaysInLogicalPixels) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QWidget* gem = qt.Control(5000);
  QWidget* box = qt.Control(4000);
  ASSERT_TRUE(gem && box);
  struct Figure {
    const char* what;
    int is, shouldBe;
  };
  // The dense screen is 1280 x 800 logical pixels: a window of 552 x 736 with its frame,
  // whose client (less the frame, the menu bar and the scroll bar) is 713 high.
  const Figure figures[] = {
      // with the frame the window system tells of
      {"window height", qt.window().frameGeometry().height(), 736},
      {"window width", qt.window().frameGeometry().width(), 552},
      {"client height", qt.window().client()->height(), 713},
      {"page font, 16 points at 96 per inch", qt.window().fonts().light.pixelSize(), 21},
      {"page bottom, the toolbar's top", qt.window().page()->height(), 688},
      {"scroll page", qt.window().scrollBar()->pageStep(), 670},
      {"picture button width", gem->width(), 83},
      {"picture button height", gem->height(), 90},
      {"edit box width, four letters", box->width(), 50},
      {"edit box height", box->height(), 21},
  };
  for (const Figure& figure : figures) EXPECT_EQ(figure.is, figure.shouldBe) << figure.what;
  for (QPushButton* button : qt.window().client()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    SCOPED_TRACE(button->accessibleName().toStdString());
    EXPECT_EQ(button->geometry().top(), 688);
    EXPECT_EQ(button->height(), 25);
    EXPECT_EQ(button->iconSize(), QSize(40, 22));
  }
}

TEST_F(DenseScreenTest, BitmapsAreDrawnFromTheirDenseRenderings) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  const QImage window = Grab(qt.window());
  ASSERT_EQ(window.size(), qt.window().size() * kDense);

  const QImage gem = shell::qt::LoadBitmap(1716, kDense).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(gem.size(), QSize(166, 180));
  QWidget* button = qt.Control(5000);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(window.copy(DeviceRect(*button, qt.window())), gem) << "a picture button";

  const QImage priest = shell::qt::LoadBitmap(1712, kDense).convertToFormat(QImage::Format_RGB32);
  const QPoint at = Find(window, priest);
  EXPECT_NE(at, QPoint(-1, -1)) << "a picture on the page";
  EXPECT_EQ(at.x() % 2 + at.y() % 2, 0) << "at a logical pixel";

  for (QPushButton* toolbar : qt.window().client()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    const int bitmap = toolbar->property("bitmapId").toInt();
    SCOPED_TRACE(bitmap);
    const QPixmap shown = toolbar->icon().pixmap(toolbar->iconSize(), kDense);
    EXPECT_EQ(shown.devicePixelRatio(), kDense);
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
              shell::qt::LoadBitmap(bitmap, kDense).convertToFormat(QImage::Format_ARGB32));
  }
}

// A text drawn at the logical resolution and blown up would come in 2 x 2 blocks of one
// colour; drawn at the screen's, its edges fall between them.
TEST_F(DenseScreenTest, TextIsDrawnAtTheScreensDensity) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  const QImage window = Grab(qt.window());
  QWidget* box = qt.Control(4000);
  ASSERT_NE(box, nullptr);
  // The line "Say its name:" left of the edit box.
  const QRect line = DeviceRect(*box, qt.window());
  const QRect text(0, line.top(), line.left(), line.height());
  int inked = 0, split = 0;
  for (int y = text.top(); y + 1 <= text.bottom(); y += 2)
    for (int x = text.left(); x + 1 <= text.right(); x += 2) {
      const QRgb a = window.pixel(x, y), b = window.pixel(x + 1, y), c = window.pixel(x, y + 1),
                 d = window.pixel(x + 1, y + 1);
      if (qGray(a) > 200 && qGray(b) > 200 && qGray(c) > 200 && qGray(d) > 200) continue;
      ++inked;
      split += !(a == b && b == c && c == d);
    }
  ASSERT_GT(inked, 50) << "the line has text";
  EXPECT_GT(split, inked / 3);
}

}  // namespace
}  // namespace qf::test
