// The scroll bar's groove, drawn a band of rows at a time so that no fill is handed to
// Qt's threads, lands on the pixels Qt's own style gives it in one go.
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/qt/thumb_style.h"

namespace qf::test {
namespace {

class Bar : public QScrollBar {
public:
  using QScrollBar::initStyleOption;
  using QScrollBar::QScrollBar;
};

// The first pixel that differs, or an empty string.
std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a.pixel(x, y)) +
               " against " + std::to_string(b.pixel(x, y));
  return {};
}

TEST(ThumbStyleTest, TheGrooveDrawnInBandsIsFusionsOwn) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
  ASSERT_TRUE(fusion);
  shell::qt::ThumbStyle thumbStyle(QStyleFactory::create(QStringLiteral("fusion")));
  // Every height up to four bands, so that the groove's ends fall at every place in a
  // band, and the window's own; a bar painted moved by an offset, as a child is in its
  // window, or scaled.
  struct Case {
    int height;
    bool enabled;
    QPoint at;
    qreal scale = 1;
  };
  std::vector<Case> cases = {{931, true, {}},         {993, true, {7, 13}},     {993, false, {}},
                             {1500, true, {3, 101}}, {300, true, {2, 5}, 1.5}, {1000, false, {1, 1}, 1.25}};
  for (int height = 17; height <= 4 * 95 + 40; ++height) cases.push_back({height, height % 3 != 0, {}});
  for (const Case& c : cases) {
    Bar bar(Qt::Vertical);
    bar.setStyle(fusion.get());
    bar.resize(17, c.height);
    bar.setRange(0, c.enabled ? 500 : 0);
    bar.setPageStep(100);
    bar.setEnabled(c.enabled);
    QStyleOptionSlider option;
    bar.initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.subControls &= ~QStyle::SC_ScrollBarSlider;  // the thumb is this style's own
    const QSize size(int((17 + c.at.x()) * c.scale) + 5, int((c.height + c.at.y()) * c.scale) + 5);
    QImage own(size, QImage::Format_RGB32), banded(size, QImage::Format_RGB32);
    own.fill(Qt::white);
    banded.fill(Qt::white);
    {
      QPainter painter(&own);
      painter.scale(c.scale, c.scale);
      painter.translate(c.at);
      fusion->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    }
    {
      QPainter painter(&banded);
      painter.scale(c.scale, c.scale);
      painter.translate(c.at);
      thumbStyle.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    }
    EXPECT_EQ(FirstDifference(own, banded), "") << c.height << (c.enabled ? " enabled" : " disabled");
  }
}

}  // namespace
}  // namespace qf::test
