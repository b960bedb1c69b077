// The book the program carries, played from its first start with the keyboard alone, as a
// reader without a mouse plays it: the splash, the opening, the purchases in the master's
// cabinet, into the first chamber and one round of it, won. Only key events reach the
// window; each control is found by what a screen reader calls it.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "book/variables.h"
#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"

namespace qf::test {
namespace {

constexpr int kSplashGuardMs = 15000;  // two ticks of the splash timer, and room

class KeyboardReader {
public:
  KeyboardReader() : qt(CarriedBook(), std::nullopt) {}

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(qt.window().windowHandle(), key, modifiers);
    qt.Settle();
  }
  static QString NameOf(QWidget* widget) {
    QAccessibleInterface* said = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return said ? said->text(QAccessible::Name) : QString();
  }
  // Tab until the focus is on a control `wanted` accepts, then Enter; false when Tab
  // goes round the window without finding one.
  bool Choose(const std::function<bool(QWidget*)>& wanted) {
    for (int tab = 0; tab < 40; ++tab) {
      Key(Qt::Key_Tab);
      if (!wanted(QApplication::focusWidget())) continue;
      Key(Qt::Key_Return);
      return true;
    }
    return false;
  }
  bool Choose(const char* name) {
    return Choose([&](QWidget* focused) { return NameOf(focused) == QLatin1String(name); });
  }
  // The page control of that id: the treasures of a row are told apart by where they stand.
  bool ChooseControl(int id) {
    return Choose([&](QWidget* focused) { return focused && focused->property("controlId") == QVariant(id); });
  }
  int Value(const char* variable) {
    const book::Reading& reading = qt.app.reader().reading();
    for (int v = 0; v < reading.book().variableCount(); ++v)
      if (book::VariableName(reading.book(), v) == variable) return book::VariableValue(reading, v);
    ADD_FAILURE() << "no variable " << variable;
    return -1;
  }

  QtReader qt;
};

TEST(KeyboardPlaythrough, TheOpeningThroughThePurchasesIntoTheFirstChamberAndOneRound) {
  KeyboardReader reader;
  QtReader& qt = reader.qt;
  ASSERT_TRUE(qt.Open());
  // The splash runs on its own to the About page.
  ASSERT_TRUE(WaitFor([&] { return qt.Control(shell::CmdInstructions) != nullptr; }, kSplashGuardMs));
  reader.Key(Qt::Key_Right, Qt::AltModifier);  // Next: the book's beginning
  ASSERT_EQ(qt.paragraph(), 2);

  struct Step {
    const char* choose;
    int16_t arrive;
  };
  const Step opening[] = {
      {"Continue", 243}, {"Continue", 244}, {"Continue", 245}, {"Continue", 246},
      // Seven sparks: two potions of healing and a lotion.
      {"potion of healing", 0}, {"Continue", 246}, {"potion of healing", 0}, {"Continue", 246},
      {"soothing cream lotion", 247}, {"Continue", 161}, {"Continue", 184},
      {"Hear the Demon's rules", 174}, {"Continue", 175}, {"begin", 173},
  };
  for (const Step& step : opening) {
    SCOPED_TRACE(step.choose);
    const int16_t from = qt.paragraph();
    ASSERT_TRUE(reader.Choose(step.choose)) << "Tab never reached it on paragraph " << from;
    if (step.arrive) {
      EXPECT_EQ(qt.paragraph(), step.arrive);
    } else {
      EXPECT_NE(qt.paragraph(), from) << "a purchase leads to a page of its own";
    }
  }
  EXPECT_EQ(reader.Value("Healing Potions"), 2);
  EXPECT_EQ(reader.Value("Cure Wounds Potions"), 1);

  // The round: the row the Demon hid, found by turning each treasure of the guess to it.
  const char* const hidden[] = {"gem 1 - 3 choice", "gem2 - 3 choice", "gem 3 - 3 choice"};
  const char* const guessed[] = {"guess 1 - 3 choice", "guess 2 - 3 choice", "guess 3 - 3 choice"};
  for (int place = 0; place < 3; ++place) {
    SCOPED_TRACE(place);
    const int turns = (reader.Value(hidden[place]) - reader.Value(guessed[place]) + 3) % 3;
    for (int turn = 0; turn < turns; ++turn) {
      ASSERT_TRUE(reader.ChooseControl(5000 + place));
      ASSERT_EQ(qt.paragraph(), 173);
    }
    EXPECT_EQ(reader.Value(guessed[place]), reader.Value(hidden[place]));
  }
  ASSERT_TRUE(reader.Choose("guess"));
  ASSERT_EQ(qt.paragraph(), 169);
  ASSERT_TRUE(reader.Choose("You are correct!"));
  EXPECT_EQ(qt.paragraph(), 170) << "the round is won";
  EXPECT_EQ(reader.Value("games"), 1);
}

}  // namespace
}  // namespace qf::test
