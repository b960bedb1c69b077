// A page turn hands the old page's control widgets on to the new page's controls of the
// same kinds. What the reader sees of them, and where the keyboard focus goes as the old
// ones go, must be as if every control had a widget of its own: the focus leaves a
// destroyed control for the next one still shown (or the window), never for a widget
// kept for the new page, and a control the new page hides stays hidden though its widget
// was shown on the old page.
#include <QAbstractButton>
#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"
#include "tests/qt/reader_fixture_book.h"

namespace qf::test {
namespace {

const std::map<std::string, std::string>& kBook = [] {
  static std::map<std::string, std::string> book = ReaderFixtureBook();
  // An edit box, then a button shown after it (and after it in Tab order).
  book["paragraphs/30.qf"] = "Say the gem's name: <S (ruby) 246 (red) 246 247> <M \"Wait\" 249><G>";
  // Text from top to bottom, its one button below the toolbar: hidden by the layout.
  std::string tall;
  for (int i = 0; i < 40; ++i) tall += "The stair winds down past the last of the lamps.<P>";
  book["paragraphs/31.qf"] = tall + "<M \"Back\" 1><G>";
  // Two buttons shown; the first leads to the tall page.
  book["paragraphs/32.qf"] = "You stand before the gate. <M \"On\" 30> <M \"Wait\" 249><G>";
  return book;
}();

void Rebuild(QtReader& qt) { qt.app.reader().OnTimer(shell::kSplashTimer); }
void ClickFirstButton(QtReader& qt) { qobject_cast<QAbstractButton*>(qt.Control(5000))->click(); }

struct TurnCase {
  const char* name;
  int16_t from;
  int focusBefore;  // the control given the focus with Tab before the turn; 0 for none
  std::function<void(QtReader&)> turn;
  int16_t to;
  // Where the focus went during the turn: "window", or the old page's control's id.
  std::vector<std::string> focusPath;
  // The new page's controls shown; every other widget on the page is hidden.
  std::vector<int> shown;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

const TurnCase kTurns[] = {
    // The focused button goes first: the focus moves to the next one still shown, then
    // to the window; the new page's buttons (the same widgets) take none of it.
    {"FocusedButtonToTheSamePage", 10, 5000, Rebuild, 10, {"5001", "window"}, {5000, 5001}},
    // The edit box is focused by every paint; its page's button after it is destroyed
    // first, so the focus goes to the window, then to the new page's box.
    {"FocusedEditBoxToTheSamePage", 30, 4000, Rebuild, 30, {"window", "4000"}, {4000, 5000}},
    // Two shown buttons' widgets serve a page whose only button is hidden below the
    // toolbar: none of them stays on the page.
    {"ShownButtonsToAPageThatHidesItsButton", 32, 0, ClickFirstButton, 31, {}, {}},
};

class ControlTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ControlTurnTest, FocusAndSightAsIfEveryControlWereNew) {
  const TurnCase& c = GetParam();
  QtReader qt(kBook, SavedAt(c.from));
  ASSERT_TRUE(qt.Open());
  qt.Settle();
  ASSERT_EQ(qt.paragraph(), c.from);
  std::map<const QWidget*, std::string> names{{&qt.window(), "window"}};
  for (int id : {4000, 5000, 5001})
    if (QWidget* control = qt.Control(id)) names[control] = std::to_string(id);
  if (c.focusBefore) {
    ASSERT_NE(qt.Control(c.focusBefore), nullptr);
    qt.Control(c.focusBefore)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), qt.Control(c.focusBefore));
  }

  std::vector<std::string> focusPath;
  const QMetaObject::Connection watch =
      QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        focusPath.push_back(names.count(now) ? names[now] : now ? now->metaObject()->className() : "nothing");
      });
  c.turn(qt);
  qt.Settle();
  QObject::disconnect(watch);
  ASSERT_EQ(qt.paragraph(), c.to);
  EXPECT_EQ(focusPath, c.focusPath);

  for (QWidget* child : qt.window().page()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant id = child->property("controlId");
    const bool wanted = id.isValid() && std::count(c.shown.begin(), c.shown.end(), id.toInt()) > 0;
    EXPECT_EQ(child->isVisible(), wanted) << "control " << (id.isValid() ? id.toInt() : -1);
  }
  for (int id : c.shown) EXPECT_NE(qt.Control(id), nullptr) << id;
}

INSTANTIATE_TEST_SUITE_P(Turns, ControlTurnTest, ::testing::ValuesIn(kTurns),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qf::test
