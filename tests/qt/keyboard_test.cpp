// The window as a reader without a mouse meets it: the toolbar's keys wherever the focus
// is (and nothing from a button that cannot be pressed), Tab through the page's controls
// and the toolbar with each control scrolled into view, Enter pressing the control with
// the focus, F6 between the page and the toolbar, and a ring on every kind of control
// that has the focus.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"
#include "tests/qt/reader_fixture_book.h"

namespace qf::test {
namespace {

// A key as the window system delivers it, to whatever has the keyboard in the window.
void Key(QtReader& qt, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(qt.window().windowHandle(), key, modifiers);
  qt.Settle();
}

QPushButton* ToolbarButton(QtReader& qt, int id) {
  for (QPushButton* button : qt.window().toolbarButtons().InOrder())
    if (button->property("controlId").toInt() == id) return button;
  return nullptr;
}

// Story pages: 20 between 19 and 21, 22 with no way on or back; 6, the Information
// page, asks for a word.
const std::map<std::string, std::string> kKeyBook = {
    {"paragraphs/2.qf", "Opening.<G>"},
    {"paragraphs/3.qf", "Restart points.<G>"},
    {"paragraphs/6.qf", "What do you carry? <S (lamp) @20 @20><G>"},
    {"paragraphs/19.qf", "The page before.<G>"},
    {"paragraphs/20.qf", "<H>The Landing<J><F>Between two pages. <n @21><p @19><M \"On\" @21><G>"},
    {"paragraphs/21.qf", "The page after.<G>"},
    {"paragraphs/22.qf", "Nowhere to go. <M \"Stay\" @22><G>"},
};

struct KeyCase {
  const char* name;
  int16_t from;
  std::function<void(QtReader&)> before;  // where the reader stands when the key comes
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int button;    // the toolbar button the key belongs to
  bool enabled;  // ... and whether it can be pressed then
  std::function<bool(QtReader&)> after;
};

void Nothing(QtReader&) {}
void Aside(QtReader& qt) { Key(qt, Qt::Key_I, Qt::ControlModifier); }
void OnAPageButton(QtReader& qt) {
  qt.Control(5000)->setFocus(Qt::TabFocusReason);
  qt.Settle();
}
std::function<bool(QtReader&)> At(int16_t paragraph, bool story) {
  return [=](QtReader& qt) { return qt.paragraph() == paragraph && qt.navigation().storyMode() == story; };
}

const KeyCase kKeys[] = {
    {"F1Help", 20, Nothing, Qt::Key_F1, {}, shell::CmdInstructions, true,
     [](QtReader& qt) { return qt.window().page()->text().startsWith(QStringLiteral("The buttons below")); }},
    {"CtrlRRestart", 20, Nothing, Qt::Key_R, Qt::ControlModifier, shell::CmdRestart, true, At(3, false)},
    {"CtrlIInformation", 20, Nothing, Qt::Key_I, Qt::ControlModifier, shell::CmdInformation, true, At(6, false)},
    {"AltRightNext", 20, Nothing, Qt::Key_Right, Qt::AltModifier, shell::CmdNext, true, At(21, true)},
    {"AltLeftPrevious", 20, Nothing, Qt::Key_Left, Qt::AltModifier, shell::CmdPrev, true, At(19, true)},
    {"AltLeftFromAPageButton", 20, OnAPageButton, Qt::Key_Left, Qt::AltModifier, shell::CmdPrev, true, At(19, true)},
    {"AltRightWithoutANextPage", 22, Nothing, Qt::Key_Right, Qt::AltModifier, shell::CmdNext, false, At(22, true)},
    {"AltLeftWithoutAPreviousPage", 22, Nothing, Qt::Key_Left, Qt::AltModifier, shell::CmdPrev, false, At(22, true)},
    {"BackspaceInTheStory", 20, Nothing, Qt::Key_Backspace, {}, shell::CmdReturn, false, At(20, true)},
    {"AltHomeInTheStory", 20, OnAPageButton, Qt::Key_Home, Qt::AltModifier, shell::CmdReturn, false, At(20, true)},
    {"AltHomeReturns", 20, Aside, Qt::Key_Home, Qt::AltModifier, shell::CmdReturn, true, At(20, true)},
    // The Information page's edit box has the focus: Backspace is the box's own.
    {"BackspaceInAnEditBoxEditsIt", 20,
     [](QtReader& qt) {
       Aside(qt);
       QTest::keyClicks(qt.Control(4000), "lamp");
     },
     Qt::Key_Backspace, {}, shell::CmdReturn, true,
     [](QtReader& qt) {
       const auto* box = qobject_cast<QLineEdit*>(qt.Control(4000));
       return At(6, false)(qt) && box && box->text() == QStringLiteral("lam");
     }},
    {"BackspaceReturnsFromAnAsidePage", 20,
     [](QtReader& qt) {
       Key(qt, Qt::Key_R, Qt::ControlModifier);
       qt.window().setFocus();
     },
     Qt::Key_Backspace, {}, shell::CmdReturn, true, At(20, true)},
};

class ToolbarKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ToolbarKeyTest, TheKeyGivesItsButtonsCommandOnlyWhileItCanBePressed) {
  const KeyCase& c = GetParam();
  QtReader qt(kKeyBook, SavedAt(c.from));
  ASSERT_TRUE(qt.Open());
  c.before(qt);
  QPushButton* button = ToolbarButton(qt, c.button);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->isEnabled(), c.enabled);
  Key(qt, c.key, c.modifiers);
  EXPECT_TRUE(c.after(qt)) << "now on paragraph " << qt.paragraph() << ": "
                           << qt.window().page()->text().left(60).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, ToolbarKeyTest, ::testing::ValuesIn(kKeys),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Tab, Enter and F6 ---------------------------------------------------------------------

// A page taller than the window: a button at its top, two below the toolbar at its foot.
std::map<std::string, std::string> LongBook() {
  std::string page = "<H>The Long Stair<J><F><M \"Top\" 9><P>";
  for (int line = 0; line < 60; ++line) page += "Step " + std::to_string(line) + " of the stair.<P>";
  page += "<M \"Climb\" 9> <M \"Rest\" 10><G>";
  return {{"paragraphs/243.qf", page}, {"paragraphs/10.qf", "The top.<G>"}, {"paragraphs/11.qf", "A rest.<G>"}};
}

// Wholly within the page, above the toolbar.
bool InView(QtReader& qt, QWidget* control) {
  const QRect page = qt.window().page()->rect();
  return control->isVisible() && page.contains(control->geometry());
}

TEST(TabTest, TabGoesThroughThePageInItsOrderShowingEachControlThenTheToolbar) {
  QtReader qt(LongBook(), SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QWidget* top = qt.Control(5000);
  QWidget* climb = qt.Control(5001);
  QWidget* rest = qt.Control(5002);
  ASSERT_TRUE(top && climb && rest);
  ASSERT_FALSE(climb->isVisible()) << "the fixture's buttons stand below the toolbar";
  enum Scroll { Stays, Down, Up };
  struct Step {
    Qt::KeyboardModifiers modifiers;
    std::function<QWidget*()> focused;
    Scroll scroll;
  };
  const Step steps[] = {
      {Qt::NoModifier, [&] { return top; }, Stays},
      {Qt::NoModifier, [&] { return climb; }, Down},
      {Qt::NoModifier, [&] { return rest; }, Stays},
      {Qt::NoModifier, [&] { return ToolbarButton(qt, shell::CmdInstructions); }, Stays},  // Return, Prev, Next off
      {Qt::ShiftModifier, [&] { return rest; }, Stays},
      {Qt::ShiftModifier, [&] { return climb; }, Stays},
      {Qt::ShiftModifier, [&] { return top; }, Up},
      {Qt::ShiftModifier, [&] { return ToolbarButton(qt, shell::CmdInformation); }, Stays},
  };
  for (size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(k);
    const int before = qt.window().ScrollBar().position;
    Key(qt, Qt::Key_Tab, steps[k].modifiers);
    QWidget* wanted = steps[k].focused();
    ASSERT_EQ(QApplication::focusWidget(), wanted);
    const int after = qt.window().ScrollBar().position;
    EXPECT_EQ(after > before ? Down : after < before ? Up : Stays, steps[k].scroll) << before << " to " << after;
    if (!qt.window().toolbarButtons().Holds(wanted)) {
      EXPECT_TRUE(InView(qt, wanted));
    }
  }
  // Enter presses a page button as Space does.
  Key(qt, Qt::Key_Tab);  // Top
  Key(qt, Qt::Key_Tab);  // Climb
  Key(qt, Qt::Key_Tab);  // Rest
  ASSERT_EQ(QApplication::focusWidget(), rest);
  Key(qt, Qt::Key_Return);
  EXPECT_EQ(qt.paragraph(), 11);
}

TEST(TabTest, EnterPressesTheToolbarButtonWithTheFocusAndF6MovesBetweenPageAndToolbar) {
  QtReader qt(kKeyBook, SavedAt(20));
  ASSERT_TRUE(qt.Open());
  Key(qt, Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), ToolbarButton(qt, shell::CmdInstructions));
  Key(qt, Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), &qt.window()) << "the page has the keys again";
  Key(qt, Qt::Key_F6);
  for (int k = 0; k < 4; ++k) Key(qt, Qt::Key_Tab);  // Restart, Information, Previous, Next: Return is off
  ASSERT_EQ(QApplication::focusWidget(), ToolbarButton(qt, shell::CmdNext));
  Key(qt, Qt::Key_Return);
  EXPECT_EQ(qt.paragraph(), 21);
  // Next has nowhere to go on 21: the keys are the page's, not the next control's.
  EXPECT_FALSE(ToolbarButton(qt, shell::CmdNext)->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), &qt.window());
}

// ---- Rings -------------------------------------------------------------------------------------

// Pixels within `band` that the focus changed to a colour at 3:1 or more from before.
int RingPixels(const QImage& before, const QImage& after, const QRect& band) {
  int changed = 0;
  const QRect inside = band.intersected(before.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      changed += Contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0;
  return changed;
}

struct RingCase {
  const char* style;
  int16_t from;
  std::function<QWidget*(QtReader&)> control;
};

const RingCase kRings[] = {
    {"TextButton", 10, [](QtReader& qt) { return qt.Control(5000); }},
    {"PictureButton", 243, [](QtReader& qt) { return qt.Control(5000); }},
    {"EditBox", 243, [](QtReader& qt) { return qt.Control(4000); }},
    {"PushButton", 2,
     [](QtReader& qt) {  // the About page, at the end of the splash
       qt.app.reader().OnTimer(shell::kSplashTimer);
       qt.app.reader().OnTimer(shell::kSplashTimer);
       return qt.Control(shell::CmdInstructions);
     }},
    {"CheckBox", 10,
     [](QtReader& qt) {
       qt.window().SendCommand(shell::CmdSounds, 0);
       return qt.Control(shell::CmdSoundCheck);
     }},
    {"ToolbarButton", 10, [](QtReader& qt) -> QWidget* { return ToolbarButton(qt, shell::CmdInformation); }},
};

class FocusRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(FocusRingTest, TheControlWithTheFocusShowsARingOnEverySide) {
  const RingCase& c = GetParam();
  QtReader qt(ReaderFixtureBook(), SavedAt(c.from));
  ASSERT_TRUE(qt.Open());
  qt.window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&qt.window()));
  QWidget* control = c.control(qt);
  ASSERT_NE(control, nullptr);
  // Elsewhere first: on a toolbar button, which a page's paint never takes the focus from.
  QWidget* elsewhere = ToolbarButton(qt, shell::CmdInstructions);
  elsewhere->setFocus(Qt::TabFocusReason);
  qt.Settle();
  ASSERT_TRUE(elsewhere->hasFocus());
  const QImage before = control->grab().toImage();
  control->setFocus(Qt::TabFocusReason);
  qt.Settle();
  ASSERT_TRUE(control->hasFocus());
  const QImage after = control->grab().toImage();
  ASSERT_EQ(before.size(), after.size());
  const int w = before.width(), h = before.height(), depth = 5;
  const QRect sides[] = {{0, 0, w, depth}, {0, h - depth, w, depth}, {0, 0, depth, h}, {w - depth, 0, depth, h}};
  for (const QRect& side : sides)
    EXPECT_GE(RingPixels(before, after, side), 3) << "no ring along " << side.x() << "," << side.y();
}

INSTANTIATE_TEST_SUITE_P(Styles, FocusRingTest, ::testing::ValuesIn(kRings),
                         [](const auto& param) { return std::string(param.param.style); });

}  // namespace
}  // namespace qf::test
