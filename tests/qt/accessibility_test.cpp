// What a screen reader finds in the reader window, asked through Qt's accessibility
// interfaces as an assistive technology asks: every page control named, the toolbar's
// buttons named with their enabled state, and the painted page's words as its text.
#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "book/variables.h"
#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"

namespace qf::test {
namespace {

// 243: a title, two picture buttons, an edit box and a text button; 2: the opening page.
const std::map<std::string, std::string> kBook = {
    {"pictures.txt", "0 1716 83 90\n1 1703 78 103\n2 799 10 10\n"},
    {"paragraphs/2.qf", "You stand before the gate. <M \"Continue\" 242><G>"},
    {"paragraphs/243.qf",
     "<H>The Ember Hall<J><F>Which gem glows? <M $0 245> <M $1 246> <M $2 246><P>"
     "Say its name: <S (ruby) 246 247><P><B>Or<D><a>go back. <M \"Back to the gate\" 1><G>"},
    {"paragraphs/246.qf", "The gem warms in your hand.<G>"},
};

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QPushButton* ToolbarButton(QtReader& qt, int id) {
  for (QPushButton* button : qt.window().client()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    if (button->property("controlId").toInt() == id) return button;
  return nullptr;
}

struct ControlCase {
  int id;
  QAccessible::Role role;
  const char* name;
};

TEST(AccessibilityTest, EveryPageControlHasANameAndLiesOnThePage) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QAccessibleInterface* page = Accessible(qt.window().page());
  ASSERT_NE(page, nullptr);
  const ControlCase cases[] = {
      {5000, QAccessible::Button, "grey gem"},  // the role's words before the colon
      {5001, QAccessible::Button, "blue gem"},  // ... or the comma
      {5002, QAccessible::Button, "picture"},   // a picture the program lacks
      {4000, QAccessible::EditableText, "Answer"},
      {5003, QAccessible::Button, "Back to the gate"},  // a text button: its caption
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.id);
    QWidget* control = qt.Control(c.id);
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* accessible = Accessible(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), c.role);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(c.name));
    EXPECT_EQ(accessible->parent(), page) << "found among the page's children";
  }
}

TEST(AccessibilityTest, TheToolbarButtonsAreNamedAndSayWhetherTheyCanBeUsed) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  struct Case {
    int id;
    const char* name;
    bool enabledInStory, enabledAside;
    const char* keys;  // said with the name, and shown in the tooltip
  };
  const Case cases[] = {
      {shell::CmdInstructions, "Help", true, true, "F1"},
      {shell::CmdRestart, "Restart", true, true, "Ctrl+R"},
      {shell::CmdInformation, "Information", true, true, "Ctrl+I"},
      {shell::CmdReturn, "Return", false, true, "Backspace or Alt+Home"},
      {shell::CmdPrev, "Previous", false, false, "Alt+Left"},
      {shell::CmdNext, "Next", false, false, "Alt+Right"},
  };
  const auto check = [&](bool aside) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      QPushButton* button = ToolbarButton(qt, c.id);
      ASSERT_NE(button, nullptr);
      QAccessibleInterface* accessible = Accessible(button);
      ASSERT_NE(accessible, nullptr);
      EXPECT_EQ(accessible->role(), QAccessible::Button);
      EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(c.name));
      EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromLatin1(c.keys));
      EXPECT_EQ(button->toolTip(), QStringLiteral("%1 (%2)").arg(QLatin1String(c.name), QLatin1String(c.keys)));
      EXPECT_EQ(accessible->state().disabled, !(aside ? c.enabledAside : c.enabledInStory));
      EXPECT_TRUE(accessible->state().focusable) << "the keyboard reaches it";
    }
  };
  check(false);
  QTest::mouseClick(ToolbarButton(qt, shell::CmdInformation), Qt::LeftButton);  // a page aside
  ASSERT_FALSE(qt.navigation().storyMode());
  check(true);
}

TEST(AccessibilityTest, ThePagesWordsAreItsTextAndFollowThePage) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QAccessibleInterface* page = Accessible(qt.window().page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->role(), QAccessible::Document);
  EXPECT_TRUE(page->state().readOnly);
  QAccessibleTextInterface* text = page->textInterface();
  ASSERT_NE(text, nullptr);
  const auto all = [&] { return text->text(0, text->characterCount()).toStdString(); };
  // Blanks right after a command are dropped on the page as here; <a> writes one.
  const std::string expected = "The Ember Hall\nWhich gem glows? \nSay its name: \nOr go back. ";
  EXPECT_EQ(all(), expected);
  EXPECT_EQ(page->text(QAccessible::Value).toStdString(), expected);
  // A screen reader reads it line by line.
  int start = -1, end = -1;
  EXPECT_EQ(text->textAtOffset(16, QAccessible::LineBoundary, &start, &end).toStdString(), "Which gem glows? \n");
  EXPECT_EQ(start, 15);

  QTest::mouseClick(qt.Control(5003), Qt::LeftButton, {}, QPoint(4, 4));  // "Back to the gate"
  ASSERT_EQ(qt.paragraph(), 2);
  EXPECT_EQ(all(), "You stand before the gate. ");
}

// Buttons of one caption on a page are told apart by what stands just before each (the
// caption of a button, or a picture); the page's document is named after its heading.
TEST(AccessibilityTest, RepeatedCaptionsSayWhatTheyBelongToAndThePageIsNamed) {
  const std::map<std::string, std::string> cabinet = {
      {"header.txt", "title: \"Glass Shelves\"\n"},
      {"pictures.txt", "0 1716 83 90\n1 1703 78 103\n"},
      {"paragraphs/2.qf", "You stand before the gate.<G>"},
      {"paragraphs/243.qf",
       "<H>The Cabinet<J><F><M \"lotion\" 246> for one spark. <M \"help\" 246><P>"
       "<v 1> a blue gem. <M \"help\" 246><P><M \"Back\" 1><G>"},
      {"paragraphs/246.qf", "Shelved.<G>"},
  };
  QtReader qt(cabinet, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  struct Case {
    int id;
    const char* name;
    const char* description;
  };
  const Case cases[] = {
      {5000, "lotion", ""},          // its caption is its own: nothing more to say
      {5001, "help", "lotion"},      // the button before it
      {5002, "help", "blue gem"},    // the picture before it
      {5003, "Back", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QWidget* control = qt.Control(c.id);
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* accessible = Accessible(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(c.name));
    EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromLatin1(c.description));
  }
  QAccessibleInterface* page = Accessible(qt.window().page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("The Cabinet"));

  // A page without a heading takes the window's caption, the book's title.
  QTest::mouseClick(qt.Control(5003), Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_EQ(qt.paragraph(), 2);
  EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("Glass Shelves"));
}

// A screen reader names the window after the book, as a frame, and its scroll bar after
// what it moves.
TEST(AccessibilityTest, TheWindowIsAFrameAndItsScrollBarIsNamed) {
  QtReader qt(kBook, SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QAccessibleInterface* window = Accessible(&qt.window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), qt.window().windowTitle());
  QAccessibleInterface* bar = Accessible(qt.window().scrollBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
  EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Page position"));
}

// ---- The game, played as a screen reader plays it ------------------------------------------

// The page's control a screen reader finds by its name (the `skip`-th of that name).
QAccessibleInterface* Named(QAccessibleInterface* page, const QString& name, int skip = 0) {
  for (int k = 0; k < page->childCount(); ++k) {
    QAccessibleInterface* child = page->child(k);
    if (child && child->text(QAccessible::Name) == name && skip-- == 0) return child;
  }
  return nullptr;
}

// Presses the named control through its accessible action, as a screen reader does, and
// waits for the page it leads to.
void Press(QtReader& qt, const QString& name, int skip, const std::function<bool()>& arrived) {
  QAccessibleInterface* control = Named(Accessible(qt.window().page()), name, skip);
  ASSERT_NE(control, nullptr) << "no control named " << name.toStdString();
  ASSERT_NE(control->actionInterface(), nullptr);
  control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(WaitFor(arrived)) << "pressing " << name.toStdString() << " led nowhere";
}

// A reading on the first chamber's guess page, Health full, under the domes a red
// pendant, a green brooch and a blue gem.
std::vector<uint8_t> FirstChamberGuessPage(const book::Book& book) {
  std::vector<uint8_t> bytes = SavedAt(173);
  book::MutableBytes state(bytes);
  const auto set = [&](std::string_view name, int at, int value) {
    for (int v = 0; v < book.variableCount(); ++v)
      if (book::VariableName(book, v) == name)
        return state.SetU8(size_t(book::StateBlock::kVariableSlots + book::StateBlock::kSlotSize * v + at), uint8_t(value));
    ADD_FAILURE() << "no variable " << name;
  };
  set("Health", 7, 25);  // uninjured
  set("gem 1 - 3 choice", 7, 2);
  set("gem2 - 3 choice", 7, 1);
  set("gem 3 - 3 choice", 7, 0);
  for (const char* count : {"count blue", "count green", "count red"}) set(count, 6, 1);
  return bytes;
}

TEST(AccessibilityTest, TheRecordOfGuessesSaysEachGuessWithItsAnswerInTheBooksWords) {
  std::unique_ptr<book::Book> book = CarriedBook();
  ASSERT_TRUE(book);
  const std::vector<uint8_t> state = FirstChamberGuessPage(*book);
  QtReader qt(std::move(book), state);
  ASSERT_TRUE(qt.Open());
  QAccessibleInterface* page = Accessible(qt.window().page());
  ASSERT_NE(page, nullptr);
  const auto on = [&](int16_t paragraph) { return [&qt, paragraph] { return qt.paragraph() == paragraph; }; };
  const auto text = [&] { return page->textInterface()->text(0, page->textInterface()->characterCount()); };

  // The first guess as the row stands, the second with its first treasure turned.
  Press(qt, QStringLiteral("guess"), 0, on(169));
  EXPECT_TRUE(text().contains(QStringLiteral("\n1 right, 2 wrong: blue gem, blue gem, blue gem\n")))
      << "the flames' answer where they rise: " << text().toStdString();
  Press(qt, QStringLiteral("Try again"), 0, on(173));
  Press(qt, QStringLiteral("blue gem"), 0, [&] { return Named(page, QStringLiteral("green brooch")) != nullptr; });
  Press(qt, QStringLiteral("guess"), 0, on(169));
  Press(qt, QStringLiteral("Try again"), 0, on(173));

  // The treasure buttons are named by what they show, and the record says the guesses.
  const char* const row[] = {"green brooch", "blue gem", "blue gem", "guess"};
  for (int k = 0; k < 4; ++k) {
    ASSERT_NE(page->child(k), nullptr);
    EXPECT_EQ(page->child(k)->text(QAccessible::Name), QString::fromLatin1(row[k])) << k;
  }
  EXPECT_TRUE(text().endsWith(QStringLiteral("Your guesses this round, the latest first:\n"
                                              "2. \t1 right, 1 in the wrong place, 1 wrong: green brooch, blue gem, blue gem\n"
                                              "1. \t1 right, 2 wrong: blue gem, blue gem, blue gem")))
      << text().toStdString();
}

}  // namespace
}  // namespace qf::test
