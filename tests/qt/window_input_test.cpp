// The reader's window as a keyboard user and the window system meet it: the keys reach
// the page without a click (at start, after every box, after Escape leaves the menu), a
// page button that has the focus shows it, the start-again question needs a deliberate
// Yes, the scroll bar's thumb stands out, and a window the window system destroys ends
// the reader as closing it does.
#include <QAbstractEventDispatcher>
#include <QMenu>
#include <QMessageBox>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "shell/ids.h"
#include "shell/qt/control_widgets.h"
#include "tests/qt/qt_reader_harness.h"

namespace qf::test {
namespace {

// A page taller than the window, with text buttons among its lines.
std::map<std::string, std::string> LongBook() {
  std::string page = "<H>The Long Stair<J><F>";
  for (int line = 0; line < 60; ++line) page += "Step " + std::to_string(line) + " of the stair.<P>";
  page += "<M \"Climb\" 9> <M \"Rest\" 9><G>";
  return {{"paragraphs/243.qf", page}, {"paragraphs/10.qf", "The top.<G>"}};
}

int ScrollPosition(QtReader& qt) { return qt.window().ScrollBar().position; }

// A key as the window system delivers it: to the window, which hands it to whatever has
// the keyboard there (the menu bar, a control, the page).
void Key(QtReader& qt, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(qt.window().windowHandle(), key, modifiers);
}

// Alt+M opens the menu; Escape closes it. Afterwards the page has the keys again.
void OpenAndLeaveTheMenu(QtReader& qt) {
  Key(qt, Qt::Key_M, Qt::AltModifier);
  ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; })) << "Alt+M opened no menu";
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  qt.Settle();
}

struct BeforeKeys {
  const char* name;
  std::function<void(QtReader&)> run;
};

TEST(WindowKeysTest, ThePageTakesTheKeysWithoutAClick) {
  const BeforeKeys cases[] = {
      {"at start", [](QtReader&) {}},
      {"after a message box",
       [](QtReader& qt) {
         BoxAnswer ok;
         ok.Arm(QMessageBox::Ok);
         qt.window().ShowMessage("Paragraph 300 does not exist", "");
         EXPECT_TRUE(ok.seen);
       }},
      {"after the start-again question",
       [](QtReader& qt) {
         BoxAnswer no;
         no.Arm(QMessageBox::No);
         qt.window().SendCommand(shell::CmdBeginning, 0);
         EXPECT_TRUE(no.seen);
       }},
      {"after Escape leaves the menu", [](QtReader& qt) { OpenAndLeaveTheMenu(qt); }},
  };
  for (const BeforeKeys& c : cases) {
    SCOPED_TRACE(c.name);
    QtReader qt(LongBook(), SavedAt(243));
    ASSERT_TRUE(qt.Open());
    c.run(qt);
    qt.Settle();
    EXPECT_EQ(QApplication::activeWindow(), &qt.window());
    EXPECT_NE(QApplication::focusWidget(), qt.window().menuBar()) << "the menu bar kept the keys";
    Key(qt, Qt::Key_PageDown);
    ASSERT_TRUE(WaitFor([&] { return ScrollPosition(qt) > 0; })) << "Page Down did not reach the page";
    Key(qt, Qt::Key_Home);
    EXPECT_TRUE(WaitFor([&] { return ScrollPosition(qt) == 0; }));
    OpenAndLeaveTheMenu(qt);
    Key(qt, Qt::Key_End);
    EXPECT_TRUE(WaitFor([&] { return ScrollPosition(qt) > 0; })) << "End after the menu";
  }
}

// A stray Enter on "Do you really want to start again?" keeps the reading.
TEST(WindowKeysTest, EnterOnTheStartAgainQuestionAnswersNo) {
  QtReader qt(LongBook(), SavedAt(243));
  ASSERT_TRUE(qt.Open());
  bool seen = false, noIsDefault = false;
  QTimer::singleShot(0, [&] {
    std::function<void()> press = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        QTimer::singleShot(10, press);
        return;
      }
      seen = true;
      noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
      QTest::keyClick(box, Qt::Key_Return);
    };
    press();
  });
  qt.window().SendCommand(shell::CmdBeginning, 0);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(noIsDefault);
  EXPECT_EQ(qt.paragraph(), 243) << "the reading was started again";
}

TEST(WindowKeysTest, APageButtonWithTheFocusShowsARing) {
  QtReader qt(LongBook(), SavedAt(243));
  ASSERT_TRUE(qt.Open());
  Key(qt, Qt::Key_End);
  ASSERT_TRUE(WaitFor([&] { return ScrollPosition(qt) > 0; }));
  auto* climb = qobject_cast<shell::qt::OwnerDrawnButton*>(qt.Control(5000));
  ASSERT_NE(climb, nullptr);
  ASSERT_TRUE(climb->isVisible());
  const QImage unfocused = climb->grab().toImage();
  for (int tab = 0; tab < 20 && QApplication::focusWidget() != climb; ++tab) Key(qt, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), climb) << "Tab never reached the page's first button";
  const QImage focused = climb->grab().toImage();
  ASSERT_EQ(focused.size(), unfocused.size());
  // The ring runs just inside the border: dark dots on the white margin round the caption.
  const QRect ringBand(2, 2, focused.width() - 4, 1);
  EXPECT_EQ(DarkPixels(unfocused, ringBand), 0);
  EXPECT_GT(DarkPixels(focused, ringBand), ringBand.width() / 4);
  // The other button, without the focus, has no ring.
  QWidget* rest = qt.Control(5001);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(DarkPixels(rest->grab().toImage(), QRect(2, 2, rest->width() - 4, 1)), 0);
}

TEST(WindowLookTest, TheScrollBarsThumbStandsOutFromItsGroove) {
  QtReader qt(LongBook(), SavedAt(243));
  ASSERT_TRUE(qt.Open());
  QScrollBar* bar = qt.window().scrollBar();
  ASSERT_TRUE(bar->isEnabled());
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.subControls = QStyle::SC_All;
  const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
  ASSERT_FALSE(thumb.isEmpty());
  ASSERT_FALSE(groove.isEmpty());
  const QImage image = bar->grab().toImage();
  const int thumbGrey = qGray(image.pixel(thumb.center()));
  const int grooveGrey = qGray(image.pixel(groove.center()));
  EXPECT_LT(thumbGrey + 24, grooveGrey) << "thumb " << thumbGrey << ", groove " << grooveGrey;
  // As a control's parts want: 3:1 at least.
  EXPECT_GE(Contrast(image.pixel(thumb.center()), image.pixel(groove.center())), 3.0)
      << "thumb " << thumbGrey << ", groove " << grooveGrey;
}

// Under a window manager a box's caption is written across its title bar, after it the
// program's name: a box as narrow as its text cuts it. A box waits for its answer and has
// one size: it offers neither minimise nor maximise; nor does the window, of one size too.
TEST(WindowLookTest, BoxesCarryTheirWholeCaptionAndNoMinimiseOrMaximise) {
  QtReader qt(LongBook(), SavedAt(243));
  ASSERT_TRUE(qt.Open());
  struct Case {
    const char* what;
    std::function<void(QtReader&)> open;
    QMessageBox::StandardButton answer;
    const char* caption;  // as the window system writes it
  };
  const Case cases[] = {
      {"the start-again question", [](QtReader& q) { q.window().SendCommand(shell::CmdBeginning, 0); },
       QMessageBox::No, "Beginning of Book \u2014 Glimmerdeep"},
      {"a limit met", [](QtReader& q) { q.window().ShowMessage("Paragraph 300 does not exist", ""); },
       QMessageBox::Ok, "Glimmerdeep"},
  };
  QApplication::setApplicationDisplayName(QStringLiteral("Glimmerdeep"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Qt::WindowFlags flags;
    int width = 0;
    QTimer::singleShot(0, [&] {
      std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return QTimer::singleShot(10, look);
        flags = box->windowFlags();
        width = box->width();
        box->button(c.answer)->click();
      };
      look();
    });
    c.open(qt);
    ASSERT_GT(width, 0) << "no box";
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "the window system's own buttons would come back";
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(c.caption)) + 100);
  }
  QApplication::setApplicationDisplayName(QString());
  EXPECT_FALSE(qt.window().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(qt.window().minimumSize(), qt.window().maximumSize());
}

// What the X server reports when a window is destroyed: DestroyNotify (17), the window
// it was reported to, the window destroyed; the event's remaining bytes are zero.
std::array<uint8_t, 32> XEvent(uint8_t code, uint32_t window) {
  std::array<uint8_t, 32> event{};
  event[0] = code;
  std::memcpy(&event[4], &window, 4);
  std::memcpy(&event[8], &window, 4);
  return event;
}

TEST(WindowSystemTest, AWindowDestroyedByTheWindowSystemEndsTheReaderAsClosingDoes) {
  struct Case {
    const char* name;
    uint8_t code;
    bool ownWindow;
    bool ends;
  };
  const Case cases[] = {
      {"its own window destroyed", 17, true, true},
      {"... as another program sent it", 17 | 0x80, true, true},
      {"another window destroyed", 17, false, false},
      {"its own window only unmapped", 18, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtReader qt(LongBook(), SavedAt(243));
    ASSERT_TRUE(qt.Open());
    const uint32_t own = uint32_t(qt.window().winId());
    std::array<uint8_t, 32> event = XEvent(c.code, c.ownWindow ? own : own + 1000);
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", event.data(), &result);
    if (c.ends) {
      EXPECT_TRUE(WaitFor([&] { return !qt.window().isVisible(); }));
      EXPECT_EQ(qt.app.Finish(), 0);
      EXPECT_EQ(qt.file.writes, 1) << "the reading was saved";
    } else {
      qt.Settle();
      EXPECT_TRUE(qt.window().isVisible());
    }
  }
}

}  // namespace
}  // namespace qf::test
