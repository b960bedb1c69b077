// A page turn paints the page once, and what it leaves on the screen (the window's
// backing store, not a fresh rendering) is the page as a fresh paint draws it: the
// controls the new page places, shows and focuses while it paints are on the screen
// where they stand, and nothing of the old page's controls is left behind.
#include <QAbstractButton>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "display/page_controls.h"
#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"
#include "tests/qt/reader_fixture_book.h"

namespace qf::test {
namespace {

// The fixture book and a page whose only button stands well below its text.
const std::map<std::string, std::string>& kBook = [] {
  static std::map<std::string, std::string> book = ReaderFixtureBook();
  book["paragraphs/20.qf"] = "The gate is shut.<P><P><P><P><P><M \"Knock\" 245><G>";
  return book;
}();

// The page's part of what the window shows now.
QImage OnScreen(QtReader& qt) {
  shell::qt::QtMainWindow& window = qt.window();
  const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
  const QWidget* page = window.page();
  return shown.copy(QRect(page->mapTo(&window, QPoint(0, 0)), page->size())).convertToFormat(QImage::Format_RGB32);
}

struct TurnCase {
  const char* name;
  int16_t from;
  // What the reader does before the turn (its paints are not the turn's), then the turn
  // itself; the page it lands on.
  std::function<void(QtReader&)> before;
  std::function<void(QtReader&)> turn;
  int16_t to;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

void Nothing(QtReader&) {}
void Rebuild(QtReader& qt) { qt.app.reader().OnTimer(shell::kSplashTimer); }
// The button's click, without the repaints of its pressed and released looks that a
// mouse adds (the page's paints behind the button, not the turn's).
void ClickPictureButton(QtReader& qt) { qobject_cast<QAbstractButton*>(qt.Control(5000))->click(); }

const TurnCase kTurns[] = {
    // The same page built again: its picture buttons are made, placed in the paint and
    // moved there from where they were made; its edit box takes the focus in the paint.
    {"SamePageAgain", 243, Nothing, Rebuild, 243},
    // The focus on a picture button that the turn destroys: it passes from control to
    // control as each is hidden.
    {"FromAFocusedPictureButton", 243, [](QtReader& qt) { qt.Control(5000)->setFocus(Qt::TabFocusReason); },
     Rebuild, 243},
    // A click on a picture button: to a page without controls.
    {"ClickToAPageWithoutControls", 243, Nothing, ClickPictureButton, 246},
    // A button below the text of its page: where it stood turns white.
    {"FromAButtonBelowTheTextToAPageWithoutIt", 20, Nothing, ClickPictureButton, 246},
    // Something over the page (a strip the preview shows) hidden as the page turns: the
    // page is painted where it stood, though the page drew nothing there before.
    {"AnOverlayHiddenAsThePageTurns", 20,
     [](QtReader& qt) {
       auto* overlay = new QWidget(qt.window().client());
       overlay->setObjectName("overlay");
       overlay->setAutoFillBackground(true);
       overlay->setPalette(QPalette(Qt::black));
       const QWidget* page = qt.window().page();
       overlay->setGeometry(page->x() + page->width() - 120, page->y() + page->height() - 120, 80, 80);
       overlay->show();
       qt.Settle();
     },
     [](QtReader& qt) {
       qt.window().client()->findChild<QWidget*>("overlay")->hide();
       ClickPictureButton(qt);
     },
     246},
    // A page scrolled down (its pixels moved, the strip uncovered painted), then left for
    // a short one: nothing of the tall page may stay where the short one is white.
    {"ScrolledDownThenToAShortPage", 243,
     [](QtReader& qt) {
       QTest::keyClick(&qt.window(), Qt::Key_PageDown);
       qt.Settle();
     },
     ClickPictureButton, 246},
    // An answer typed in the edit box that has the focus: the box goes with its page.
    {"AnswerFromTheFocusedEditBox", 243,
     [](QtReader& qt) { QTest::keyClicks(qt.Control(display::kEditBoxIdBase), "opal"); },
     [](QtReader& qt) { QTest::keyClick(qt.Control(display::kEditBoxIdBase), Qt::Key_Return); }, 248},
};

class PageTurnPaintTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PageTurnPaintTest, PaintsOnceAndLeavesTheFreshPageOnTheScreen) {
  const TurnCase& c = GetParam();
  QtReader qt(kBook, SavedAt(c.from));
  ASSERT_TRUE(qt.Open());
  qt.Settle();
  ASSERT_EQ(qt.paragraph(), c.from);
  ASSERT_NE(qt.Control(5000), nullptr);

  c.before(qt);
  // Posted events only: no timer (the edit box's caret) gets to run.
  QCoreApplication::sendPostedEvents();
  const int paints = qt.window().page()->paints();
  c.turn(qt);
  ASSERT_EQ(qt.paragraph(), c.to);
  const QImage atOnce = OnScreen(qt);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(qt.window().page()->paints() - paints, 1) << "one paint per turn";

  const QImage fresh = qt.window().page()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(atOnce.size(), fresh.size());
  EXPECT_GT(DarkPixels(fresh, fresh.rect()), 200) << "the page shows its text";
  EXPECT_EQ(atOnce, fresh) << "the screen as the turn left it";
  EXPECT_EQ(OnScreen(qt), fresh) << "and once what it posted was delivered";
}

INSTANTIATE_TEST_SUITE_P(Turns, PageTurnPaintTest, ::testing::ValuesIn(kTurns),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qf::test
