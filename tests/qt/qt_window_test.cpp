// The main window's own behaviour: its frame, the menu, keys, the scroll bar's clamping,
// painting at once, posted scrolls, timers and the modal boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/qt/qt_bitmaps.h"
#include "tests/qt/listed_bitmaps.h"
#include "tests/qt/qt_reader_harness.h"

namespace qf::test {
namespace {

using platform::Key;
using platform::ScrollRequest;

TEST(MainWindowTest, IsAFixedMinimisableWindowWithItsCaptionAndIcon) {
  QtPage qt(400, 552);
  qt.Open();
  QWidget& window = qt.window();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Fixture"));
  // The icon follows the first page, as soon as the event loop runs.
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.windowIcon().isNull());
  QList<QSize> sizes = window.windowIcon().availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, ListedIconSizes()) << "every size the artwork list draws";
  // The size asked for is the outer one, the frame the window system tells of included.
  const QMargins frame = window.windowHandle()->frameMargins();
  EXPECT_EQ(window.frameGeometry().size(), QSize(400, 552));
  EXPECT_EQ(window.size(), QSize(400 - frame.left() - frame.right(), 552 - frame.top() - frame.bottom()));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "no sizing border";
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.pos(), QPoint(20, 0));
  // OnCreate, then OnSize with the client area: the window less the menu bar and the
  // scroll bar; once more when the frame, told after the window was shown, made it smaller.
  EXPECT_EQ(qt.creates, 1);
  const platform::Rect client = qt.window().ClientRect();
  ASSERT_EQ(qt.sizes.size(), frame.isNull() ? 1u : 2u);
  EXPECT_EQ(qt.sizes.back(), (std::pair<int, int>{client.width(), client.height()}));
  EXPECT_EQ(client.width(), window.width() - qt.window().scrollBar()->width());
  EXPECT_EQ(client.height(), window.height() - qt.window().menuBar()->height());
  EXPECT_GE(qt.paints, 1) << "the first page is painted before Open returns";
}

TEST(MainWindowTest, TheMenuSendsEachItemsIdInOrder) {
  QtPage qt;
  const platform::MenuItem items[] = {{500, "Start at the &Beginning"}, {501, "&Information"}, {509, "&Exit"}};
  qt.window().SetMenu("&Menu", items);
  qt.Open();
  const QList<QAction*> menus = qt.window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&Menu"));
  const QList<QAction*> actions = menus[0]->menu()->actions();
  ASSERT_EQ(actions.size(), 3);
  std::vector<std::pair<std::string, int>> seen;
  for (QAction* action : actions) {
    seen.emplace_back(action->text().toStdString(), action->data().toInt());
    action->trigger();
  }
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                      {"Start at the &Beginning", 500}, {"&Information", 501}, {"&Exit", 509}}));
  EXPECT_EQ(qt.commands, (std::vector<std::pair<int, int>>{{500, 0}, {501, 0}, {509, 0}}));
}

// The overflow button's icon is asked of the desktop's style only once it is drawn: it
// must then be there, and be the style's own.
TEST(MainWindowTest, AMenuBarTooLongForTheWindowShowsItsOverflowButtonWithTheStylesIcon) {
  QtPage qt(400, 552);
  qt.Open();
  QMenuBar* bar = qt.window().menuBar();
  for (int i = 0; i < 12; ++i) bar->addMenu(QStringLiteral("Menu with a long title %1").arg(i));
  auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(overflow->isVisible() && !overflow->size().isEmpty(), 5000);
  const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
  const QStyle* desktop = proxy ? proxy->baseStyle() : QApplication::style();
  const QIcon expected = desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, bar);
  ASSERT_FALSE(expected.isNull());
  const QSize size = overflow->iconSize();
  const QImage shown = overflow->icon().pixmap(size).toImage();
  EXPECT_FALSE(shown.isNull());
  EXPECT_EQ(shown, expected.pixmap(size).toImage());
  // And the button draws it: some of its pixels are the icon's dark ones.
  const QImage button = overflow->grab().toImage();
  int dark = 0;
  for (int y = 0; y < button.height(); ++y)
    for (int x = 0; x < button.width(); ++x) dark += qGray(button.pixel(x, y)) < 96;
  EXPECT_GT(dark, 4);
}

TEST(MainWindowTest, PageKeysReachTheReaderAndOtherKeysDoNot) {
  QtPage qt;
  qt.Open();
  for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down,
                      Qt::Key_Left, Qt::Key_A})
    QTest::keyClick(&qt.window(), key);
  EXPECT_EQ(qt.keys, (std::vector<Key>{Key::PageUp, Key::PageDown, Key::Home, Key::End, Key::Up, Key::Down}));
}

struct ClampCase {
  const char* name;
  int maximum, page, asked, expected;
  bool enabled;
};

class ScrollClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ScrollClampTest, PositionIsClampedToMaximumLessPagePlusOne) {
  const ClampCase& c = GetParam();
  QtPage qt;
  qt.Open();
  qt.window().SetScrollBar(c.maximum, c.page);
  EXPECT_EQ(qt.window().SetScrollPosition(c.asked), c.expected);
  const platform::ScrollInfo info = qt.window().ScrollBar();
  EXPECT_EQ(info.position, c.expected);
  EXPECT_EQ(info.maximum, c.maximum);
  EXPECT_EQ(info.page, c.page);
  EXPECT_TRUE(qt.window().scrollBar()->isVisible()) << "kept even when there is nothing to scroll";
  EXPECT_EQ(qt.window().scrollBar()->isEnabled(), c.enabled);
  // A new range leaves the position where the bar can keep it; a new bar starts at 0.
  qt.window().SetScrollRange(c.maximum, c.page);
  EXPECT_EQ(qt.window().ScrollBar().position, c.expected);
  qt.window().SetScrollBar(c.maximum, c.page);
  EXPECT_EQ(qt.window().ScrollBar().position, 0);
}

INSTANTIATE_TEST_SUITE_P(Bars, ScrollClampTest,
                         ::testing::Values(ClampCase{"PastTheEnd", 1527, 509, 5000, 1019, true},
                                           ClampCase{"Inside", 1527, 509, 300, 300, true},
                                           ClampCase{"BelowZero", 1527, 509, -40, 0, true},
                                           ClampCase{"NothingToScroll", 508, 509, 16, 0, false},
                                           ClampCase{"OnePixelToScroll", 509, 509, 16, 1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MainWindowTest, RepaintNowPaintsBeforeItReturnsAndPostedScrollsWait) {
  QtPage qt;
  qt.Open();
  const int before = qt.paints;
  qt.window().RepaintNow();
  EXPECT_EQ(qt.paints, before + 1);

  qt.window().PostScroll(ScrollRequest::PageDown);
  EXPECT_TRUE(qt.scrolls.empty()) << "a posted scroll waits for the event loop";
  EXPECT_TRUE(WaitFor([&] { return !qt.scrolls.empty(); }));
  EXPECT_EQ(qt.scrolls, (std::vector<ScrollRequest>{ScrollRequest::PageDown}));

  qt.window().SendScroll(ScrollRequest::LineUp);
  qt.window().SendCommand(4000, 0x501);
  EXPECT_EQ(qt.scrolls.back(), ScrollRequest::LineUp) << "sent at once";
  EXPECT_EQ(qt.commands.back(), (std::pair<int, int>{4000, 0x501}));
}

TEST(MainWindowTest, ScrollBarClicksBecomeScrollRequests) {
  QtPage qt;
  qt.Open();
  qt.window().SetScrollBar(2000, 500);
  QScrollBar* bar = qt.window().scrollBar();
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(qt.scrolls, (std::vector<ScrollRequest>{ScrollRequest::PageDown, ScrollRequest::LineDown,
                                                     ScrollRequest::Bottom, ScrollRequest::LineUp, ScrollRequest::Top}));
  // The page host moved the bar as it chose, and the bar kept to that: 0, 500, 516, 1501, 1485, 0.
  EXPECT_EQ(bar->value(), 0);
  // Dragging the thumb reports where it is being dragged.
  bar->setSliderPosition(700);
  EXPECT_EQ(qt.scrolls.back(), ScrollRequest::ThumbTrack);
  EXPECT_EQ(bar->value(), 700);
}

TEST(MainWindowTest, TimersTickWithTheirIdsUntilStopped) {
  QtPage qt;
  qt.Open();
  qt.window().StartTimer(1, 5);
  qt.window().StartTimer(2, 5);
  qt.window().StopTimer(2);
  ASSERT_TRUE(WaitFor([&] { return qt.timers.size() >= 2; }));
  qt.window().StopTimer(1);
  const size_t ticks = qt.timers.size();
  // A third timer of the same period ticks three times: had the stopped ones gone on, they
  // would have ticked beside it.
  qt.window().StartTimer(3, 5);
  ASSERT_TRUE(WaitFor([&] { return std::count(qt.timers.begin(), qt.timers.end(), 3) >= 3; }, 60000));
  qt.window().StopTimer(3);
  for (size_t i = 0; i < qt.timers.size(); ++i) EXPECT_EQ(qt.timers[i], i < ticks ? 1 : 3) << i;
}

TEST(MainWindowTest, AskAnswersYesOrNoAndMessagesTakeTheCaptionGiven) {
  QtPage qt;
  qt.Open();
  BoxAnswer no, yes, ok;
  no.Arm(QMessageBox::No);
  EXPECT_FALSE(qt.window().Ask("Do you really want to start again?", "Beginning of Book"));
  EXPECT_EQ(no.title, QStringLiteral("Beginning of Book"));
  EXPECT_EQ(no.text, QStringLiteral("Do you really want to start again?"));
  yes.Arm(QMessageBox::Yes);
  EXPECT_TRUE(qt.window().Ask("Do you really want to start again?", "Beginning of Book"));
  // An empty caption is the application's name.
  ok.Arm(QMessageBox::Ok);
  qt.window().ShowMessage("Paragraph 300 does not exist", "");
  EXPECT_TRUE(ok.seen);
  EXPECT_EQ(ok.title, QGuiApplication::applicationDisplayName());
  EXPECT_FALSE(ok.title.isEmpty());
}

TEST(MainWindowTest, AMessageRaisedWhilePaintingOpensAfterThePaint) {
  QtPage qt;
  qt.Open();
  bool modalDuringPaint = false;
  qt.duringPaint = [&] {
    qt.duringPaint = nullptr;
    qt.window().ShowMessage("Page buffer Overflow", "");
    modalDuringPaint = QApplication::activeModalWidget() != nullptr;
  };
  qt.window().RepaintNow();
  EXPECT_FALSE(modalDuringPaint);
  BoxAnswer ok;
  ok.Arm(QMessageBox::Ok);
  EXPECT_TRUE(WaitFor([&] { return ok.seen; }));
  EXPECT_EQ(ok.text, QStringLiteral("Page buffer Overflow"));
}

TEST(MainWindowTest, ClosingTellsTheReaderOnceAndThenNothingMore) {
  QtPage qt;
  qt.Open();
  qt.window().PostClose();
  EXPECT_EQ(qt.destroys, 0) << "a posted close waits for the event loop";
  EXPECT_TRUE(WaitFor([&] { return qt.destroys == 1; }));
  EXPECT_FALSE(qt.window().isVisible());
  const int paints = qt.paints;
  qt.window().close();
  qt.window().SendCommand(500, 0);
  qt.window().RepaintNow();
  EXPECT_EQ(qt.destroys, 1);
  EXPECT_EQ(qt.paints, paints);
  EXPECT_TRUE(qt.commands.empty());
}

// The buttons hand the style one palette while their colours agree: a button given
// colours of its own still draws in them, and the others keep theirs.
TEST(ToolbarTest, AButtonGivenColoursOfItsOwnDrawsInThem) {
  QtPage qt(400, 552);
  qt.Open();
  QPushButton* first = qt.window().toolbarButtons().Button(qt.toolbarButtons[0]);
  QPushButton* second = qt.window().toolbarButtons().Button(qt.toolbarButtons[1]);
  ASSERT_TRUE(first && second);
  const auto reddish = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        count += c.red() > c.green() + 60 && c.red() > c.blue() + 60;
      }
    return count;
  };
  const QImage before = second->grab().toImage();
  const int ownRed = reddish(first->grab().toImage());  // the bitmap's own
  QPalette red = first->palette();
  red.setColor(QPalette::Button, Qt::red);
  first->setPalette(red);
  EXPECT_GT(reddish(first->grab().toImage()), ownRed + first->width() * first->height() / 8);
  EXPECT_EQ(second->grab().toImage(), before);
}

TEST(ToolbarTest, SixButtonsAlongTheBottomShowAndSwapTheirBitmaps) {
  QtPage qt(400, 552);
  qt.Open();
  // A window of 400 x 552 leaves a client of 382 x 548 inside its frame of 2 and beside
  // the scroll bar: six slots of 63, the last taking the 67 left, 25 high at the bottom.
  ASSERT_EQ(qt.window().ClientRect(), (platform::Rect{0, 0, 382, 548}));
  const QRect places[6] = {{0, 523, 63, 25},   {63, 523, 63, 25},  {126, 523, 63, 25},
                           {189, 523, 63, 25}, {252, 523, 63, 25}, {315, 523, 67, 25}};
  for (int k = 0; k < 6; ++k) {
    QPushButton* button = qt.window().toolbarButtons().Button(qt.toolbarButtons[k]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), qt.window().client());
    EXPECT_EQ(button->geometry(), places[k]) << k;
    EXPECT_EQ(button->iconSize(), QSize(40, 22));
  }
  // The page ends where the toolbar begins.
  EXPECT_EQ(qt.window().page()->geometry(), QRect(0, 0, 382, 523));

  QPushButton* next = qt.window().toolbarButtons().Button(qt.toolbarButtons[5]);
  qt.platform.toolbar().SetToolbarButton(qt.toolbarButtons[5], 1115, false);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_EQ(qt.window().toolbarButtons().BitmapId(qt.toolbarButtons[5]), 1115);
  // The disabled bitmap is shown as drawn, not greyed again.
  const QImage shown = next->icon().pixmap(QSize(40, 22), QIcon::Disabled).toImage();
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
            shell::qt::LoadBitmap(1115).convertToFormat(QImage::Format_RGB32));
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_TRUE(qt.commands.empty()) << "a disabled button sends nothing";
  qt.platform.toolbar().SetToolbarButton(qt.toolbarButtons[5], 1111, true);
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(qt.commands, (std::vector<std::pair<int, int>>{{511, 0}}));
}

}  // namespace
}  // namespace qf::test
