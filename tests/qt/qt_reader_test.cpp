// The real reader in the real window, on a small fixture book: the menu, the toolbar,
// hotword buttons and edit boxes, keyboard scrolling and the start-again question.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"
#include "tests/qt/reader_fixture_book.h"

namespace qf::test {
namespace {

using platform::Key;

const std::map<std::string, std::string>& kBook = ReaderFixtureBook();

TEST(ReaderWindowTest, TheMenuHasItsItemsTextsAndIdsInOrder) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  const QList<QAction*> menus = qt.window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&Menu"));
  std::vector<std::pair<int, std::string>> items;
  for (QAction* action : menus[0]->menu()->actions())
    items.emplace_back(action->data().toInt(), action->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::pair<int, std::string>>{{500, "Start at the &Beginning"},
                                                              {501, "&Information"},
                                                              {502, "&Restart"},
                                                              {503, "&Objective"},
                                                              {504, "&Sounds"},
                                                              {506, "&Hints"},
                                                              {507, "&About ..."},
                                                              {508, "&Credits"},
                                                              {509, "&Exit"}}));
}

// Where each button stands is the shell's rule (tests/shell/window_test.cpp) and the Qt
// toolbar's placing (tests/qt/qt_window_test.cpp); here, the real reader's six in order,
// and which of them it enables.
TEST(ReaderWindowTest, TheToolbarsSixButtonsStandInOrderAndOnlyHelpRestartAndInformationAreOn) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QList<QPushButton*> buttons;
  for (QPushButton* button : qt.window().client()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    buttons.push_back(button);
  ASSERT_EQ(buttons.size(), 6);
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  const int ids[] = {513, 502, 501, 510, 512, 511};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(buttons[k]->property("controlId").toInt(), ids[k]) << k;
  // In story mode there is nothing to return to; the page has no Next or Prev link.
  EXPECT_TRUE(buttons[0]->isEnabled());
  EXPECT_TRUE(buttons[1]->isEnabled());
  EXPECT_TRUE(buttons[2]->isEnabled());
  EXPECT_FALSE(buttons[3]->isEnabled());
  EXPECT_FALSE(buttons[4]->isEnabled());
  EXPECT_FALSE(buttons[5]->isEnabled());
}

TEST(ReaderWindowTest, AHotwordButtonGoesToItsTargetAndItsPageTakesNoSecondClick) {
  QtReader qt(kBook, SavedAt(10));
  ASSERT_TRUE(qt.Open());
  ASSERT_EQ(qt.paragraph(), 10);

  QPointer<QWidget> go = qt.Control(5000), wait = qt.Control(5001);
  ASSERT_TRUE(go && wait);
  EXPECT_TRUE(go->isVisible());
  QTest::mouseClick(go, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(qt.paragraph(), 243) << "<M \"Continue\" 242> leads to 243";
  // The old page's buttons are gone at once. Their widgets are kept for the new page's
  // controls: one that serves none is out of sight and a second click on it does
  // nothing; one that serves a control of the new page is that control.
  ASSERT_TRUE(go && wait);
  for (QWidget* old : {go.data(), wait.data()}) {
    if (old->property("controlId").isValid()) {
      EXPECT_EQ(qt.Control(old->property("controlId").toInt()), old);
      continue;
    }
    EXPECT_FALSE(old->isVisible());
    QTest::mouseClick(old, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(qt.paragraph(), 243);
  }
}

// Pressing a button takes the focus from the edit box, which repaints it and the page
// behind it; that paint must not hand the focus back, or the button lets go of the click.
TEST(ReaderWindowTest, AButtonBesideAnEditBoxTakesItsClickAndKeepsTheFocusTabGaveIt) {
  const auto open = [](QtReader& qt) {
    ASSERT_TRUE(qt.Open());
    qt.window().activateWindow();  // focus changes reach only the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&qt.window()));
  };
  {
    QtReader qt(kBook, SavedAt(243));
    open(qt);
    QWidget* gem = qt.Control(5000);
    ASSERT_NE(gem, nullptr);
    ASSERT_TRUE(qt.Control(4000)->hasFocus()) << "the page's edit box takes the focus";
    QTest::mouseClick(gem, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(qt.paragraph(), 246);
  }
  QtReader qt(kBook, SavedAt(243));
  open(qt);
  QWidget* gem = qt.Control(5000);
  ASSERT_NE(gem, nullptr);
  gem->setFocus(Qt::TabFocusReason);
  qt.window().RepaintNow();
  EXPECT_TRUE(gem->hasFocus());
}

TEST(ReaderWindowTest, EnterInTheEditBoxHandsItsTextToTheHotword) {
  struct Case {
    const char* typed;
    int16_t paragraph;
  };
  for (const Case& c : {Case{"ruby", 247}, Case{"red", 247}, Case{"opal", 248}, Case{"", 248}}) {
    SCOPED_TRACE(c.typed);
    QtReader qt(kBook, SavedAt(243));
    ASSERT_TRUE(qt.Open());
    auto* box = qobject_cast<QLineEdit*>(qt.Control(4000));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->maxLength(), 4) << "as long as the longest answer";
    QTest::keyClicks(box, c.typed);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(qt.paragraph(), c.paragraph);
  }
}

TEST(ReaderWindowTest, PageDownScrollsByAPageWithTheControlsAndEndStopsAtTheLastPage) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QScrollBar* bar = qt.window().scrollBar();
  const int clientHeight = qt.window().ClientRect().height();
  ASSERT_TRUE(bar->isEnabled()) << "the page is taller than the window";
  QWidget* back = qt.Control(5002);
  QWidget* gem = qt.Control(5000);
  ASSERT_TRUE(back && gem);
  const QPoint backAt = back->pos(), gemAt = gem->pos();
  QPushButton* help = nullptr;
  for (QPushButton* b : qt.window().client()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    if (b->property("controlId").toInt() == 513) help = b;
  ASSERT_NE(help, nullptr);
  const QRect helpAt = help->geometry();

  QTest::keyClick(&qt.window(), Qt::Key_PageDown);
  qt.Settle();
  // On the offscreen screen, 800 high, the window is 736 high with its frame and the
  // client 713: a page of 670 beside the toolbar and the page's margins.
  ASSERT_EQ(clientHeight, 713);
  const int page = 670;
  EXPECT_EQ(bar->value(), page);
  EXPECT_EQ(gem->pos(), gemAt - QPoint(0, page));
  EXPECT_EQ(back->pos(), backAt - QPoint(0, page));
  EXPECT_EQ(help->geometry(), helpAt) << "the toolbar stays";

  QTest::keyClick(&qt.window(), Qt::Key_End);
  qt.Settle();
  const platform::ScrollInfo info = qt.window().ScrollBar();
  EXPECT_EQ(info.page, page);
  EXPECT_EQ(bar->value(), info.maximum - info.page + 1);
  EXPECT_EQ(back->pos(), backAt - QPoint(0, bar->value()));
  EXPECT_EQ(help->geometry(), helpAt);

  QTest::keyClick(&qt.window(), Qt::Key_Home);
  qt.Settle();
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(back->pos(), backAt);
}

TEST(ReaderWindowTest, TheStartAgainQuestionAnsweredNoThenYes) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QAction* beginning = qt.window().menuBar()->actions()[0]->menu()->actions()[0];
  BoxAnswer no;
  no.Arm(QMessageBox::No);
  beginning->trigger();
  EXPECT_TRUE(no.seen);
  EXPECT_EQ(no.text, QStringLiteral("Do you really want to start again?"));
  EXPECT_EQ(no.title, QStringLiteral("Beginning of Book"));
  EXPECT_EQ(qt.paragraph(), 243);

  BoxAnswer yes;
  yes.Arm(QMessageBox::Yes);
  beginning->trigger();
  EXPECT_TRUE(yes.seen);
  EXPECT_EQ(qt.paragraph(), 2);
  EXPECT_TRUE(qt.navigation().storyMode());
  EXPECT_NE(qt.Control(5000), nullptr) << "the opening page's buttons stand";
}

// Closing the window saves the reading while the window stands; a save that fails is
// said in a box with why, and the reader may try again or close anyway. The previous
// reading stays whole either way, and the exit code says whether the reading was saved.
TEST(ReaderWindowTest, ASaveThatFailsAtCloseIsSaidAndMayBeTriedAgain) {
  struct Case {
    const char* name;
    int failingWrites;
    QMessageBox::StandardButton answer;
    int boxes, writes, exitCode;
    bool saved;
  } cases[] = {
      {"saved at once", 0, QMessageBox::Retry, 0, 1, 0, true},
      {"tried again, then saved", 1, QMessageBox::Retry, 1, 2, 0, true},
      {"closed anyway", 3, QMessageBox::Close, 1, 1, shell::Reader::kExitNotSaved, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> before = SavedAt(10);
    QtReader qt(kBook, before);
    ASSERT_TRUE(qt.Open());
    QTest::mouseClick(qobject_cast<QAbstractButton*>(qt.Control(5000)), Qt::LeftButton);  // on to 243
    ASSERT_EQ(qt.paragraph(), 243);
    qt.file.failingWrites = c.failingWrites;
    BoxAnswer box;
    if (c.boxes) box.Arm(c.answer);
    bool stoodDuringBox = false;
    // Dropped with this case when no box let it run: a later case's events would fire it.
    QObject thisCase;
    QTimer::singleShot(0, &thisCase, [&] { stoodDuringBox = qt.window().isVisible(); });
    qt.window().close();
    EXPECT_EQ(box.seen, c.boxes > 0);
    if (c.boxes) {
      EXPECT_TRUE(stoodDuringBox) << "the box comes before the window goes";
      EXPECT_TRUE(box.text.startsWith(QStringLiteral("The reading could not be saved: writing the state file: "
                                                     "Input/output error.")))
          << box.text.toStdString();
    }
    EXPECT_FALSE(qt.window().isVisible());
    EXPECT_EQ(qt.app.Finish(), c.exitCode);
    EXPECT_EQ(qt.file.writes, c.writes) << "closing anyway does not try once more";
    EXPECT_FALSE(qt.file.open);
    if (c.saved) {
      EXPECT_EQ(book::ConstBytes(qt.file.contents).I16(book::StateBlock::kParagraph), 243);
    } else {
      EXPECT_EQ(qt.file.contents, before);
    }
  }
}

TEST(ReaderWindowTest, APictureTheProgramLacksStillLaysOutAndPaints) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  EXPECT_TRUE(qt.app.reader().page().list().count() > 0);
  const int paints = qt.window().page()->paints();
  qt.window().RepaintNow();
  EXPECT_GT(qt.window().page()->paints(), paints);
  // The buttons after the missing picture are placed in the text, below it.
  QWidget* box = qt.Control(4000);
  QWidget* gem = qt.Control(5000);
  ASSERT_TRUE(box && gem);
  EXPECT_GT(box->y(), gem->y());
}

}  // namespace
}  // namespace qf::test
