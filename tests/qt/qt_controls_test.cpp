// The page's controls as real widgets: clicks and keys reach the reader with the right
// ids, owner-drawn buttons are drawn by the reader, edit boxes keep their limit, and a
// control destroyed by its own click is gone without a crash.
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/qt/control_widgets.h"
#include "shell/qt/painter_canvas.h"
#include "tests/qt/qt_page_harness.h"

namespace qf::test {
namespace {

using platform::ButtonStyle;
using platform::Key;

class ControlsTest : public ::testing::Test {
protected:
  void SetUp() override { qt.Open(); }
  platform::Controls& controls() { return qt.platform.controls(); }
  template <typename W>
  W* WidgetOf(platform::ControlHandle handle) {
    return qobject_cast<W*>(qt.window().childControls().Widget(handle));
  }
  QtPage qt;
};

TEST_F(ControlsTest, AClickOnAPushButtonCheckBoxOrDrawnButtonSendsItsId) {
  struct Case {
    ButtonStyle style;
    int id;
  };
  for (const Case& c : {Case{ButtonStyle::PushButton, 519}, Case{ButtonStyle::CheckBox, 518},
                        Case{ButtonStyle::TextButton, 5001}, Case{ButtonStyle::PictureButton, 5002}}) {
    SCOPED_TRACE(c.id);
    qt.commands.clear();
    const platform::ControlHandle handle = controls().CreateButton(c.style, c.id, {10, 10, 110, 40}, "Ok");
    ASSERT_TRUE(handle);
    auto* button = WidgetOf<QAbstractButton>(handle);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), qt.window().page());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(qt.commands, (std::vector<std::pair<int, int>>{{c.id, 0}}));
    controls().DestroyControl(handle);
  }
}

TEST_F(ControlsTest, TheCheckBoxTogglesItselfAndReportsItsState) {
  const platform::ControlHandle box = controls().CreateButton(ButtonStyle::CheckBox, 518, {10, 10, 200, 30}, "Sound");
  controls().SetChecked(box, true);
  EXPECT_TRUE(controls().IsChecked(box));
  QTest::mouseClick(WidgetOf<QCheckBox>(box), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_FALSE(controls().IsChecked(box));
  EXPECT_EQ(WidgetOf<QCheckBox>(box)->text(), QStringLiteral("Sound"));
}

TEST_F(ControlsTest, DrawnButtonsAreDrawnByTheReaderInsideTheirBorder) {
  const platform::ControlHandle text = controls().CreateButton(ButtonStyle::TextButton, 5000, {10, 10, 90, 40}, "");
  const platform::ControlHandle picture =
      controls().CreateButton(ButtonStyle::PictureButton, 5001, {100, 10, 183, 100}, "");
  qt.drawnItems.clear();
  const QImage textShot = WidgetOf<QWidget>(text)->grab().toImage();
  const QImage pictureShot = WidgetOf<QWidget>(picture)->grab().toImage();
  EXPECT_EQ(qt.drawnItems, (std::vector<int>{5000, 5001}));
  // A text button has a black one-pixel border, the outline Qt's own one-pixel pen draws;
  // a picture button has none.
  EXPECT_EQ(qGray(textShot.pixel(0, 0)), 0);
  EXPECT_EQ(qGray(textShot.pixel(79, 29)), 0);
  EXPECT_EQ(qGray(textShot.pixel(5, 5)), 255);
  QImage outline(textShot.size(), QImage::Format_RGB32);
  outline.fill(Qt::white);
  {
    QPainter pen(&outline);
    pen.setPen(Qt::black);
    pen.drawRect(outline.rect().adjusted(0, 0, -1, -1));
  }
  EXPECT_EQ(textShot.convertToFormat(QImage::Format_RGB32), outline) << "an empty caption: the border alone";
  EXPECT_EQ(DarkPixels(pictureShot, pictureShot.rect()), 0) << "no row 1 on this page: nothing drawn, no border";
}

TEST_F(ControlsTest, EditKeysGoToTheReaderFirstAndAreConsumedWhenTaken) {
  const platform::ControlHandle handle = controls().CreateEditBox(4000, {10, 10, 150, 34}, 5);
  auto* box = WidgetOf<QLineEdit>(handle);
  ASSERT_NE(box, nullptr);
  QSignalSpy returns(box, &QLineEdit::returnPressed);
  qt.window().activateWindow();
  controls().FocusControl(handle);

  QTest::keyClicks(box, "abcdefgh");
  char text[16];
  EXPECT_EQ(controls().ControlText(handle, text), 5) << "the box takes at most its limit";
  EXPECT_STREQ(text, "abcde");

  struct Case {
    Qt::Key key;
    Key readerKey;
    bool taken;
    int returnsAfter;
  };
  for (const Case& c : {Case{Qt::Key_Return, Key::Enter, true, 0}, Case{Qt::Key_Return, Key::Enter, false, 1},
                        Case{Qt::Key_Enter, Key::Enter, true, 1}, Case{Qt::Key_Tab, Key::Tab, true, 1},
                        Case{Qt::Key_Up, Key::Up, true, 1}, Case{Qt::Key_Down, Key::Down, true, 1}}) {
    qt.editKeys.clear();
    qt.editKeyAnswer = c.taken;
    QTest::keyClick(box, c.key);
    EXPECT_EQ(qt.editKeys, (std::vector<std::pair<int, Key>>{{4000, c.readerKey}}));
    EXPECT_EQ(returns.count(), c.returnsAfter) << "key " << c.key << (c.taken ? " taken" : " declined");
  }
  // A taken Tab leaves the focus where it was.
  EXPECT_EQ(qt.window().focusWidget(), box);

  // Every other key edits the text without asking the reader.
  qt.editKeys.clear();
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_TRUE(qt.editKeys.empty());
  EXPECT_EQ(box->text(), QStringLiteral("abcd"));

  // A buffer shorter than the text gets the beginning, NUL-terminated.
  char small[3];
  EXPECT_EQ(controls().ControlText(handle, small), 2);
  EXPECT_STREQ(small, "ab");
}

TEST_F(ControlsTest, AControlDestroyedByItsOwnClickIsGoneWithoutACrash) {
  const platform::ControlHandle handle = controls().CreateButton(ButtonStyle::TextButton, 5000, {10, 10, 90, 40}, "");
  QPointer<QWidget> widget = WidgetOf<QWidget>(handle);
  qt.duringCommand = [&](int) { controls().DestroyControl(handle); };
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(qt.commands.size(), 1u);
  EXPECT_EQ(qt.window().childControls().Widget(handle), nullptr);
  ASSERT_TRUE(widget);
  EXPECT_TRUE(widget->isHidden());
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(qt.commands.size(), 1u) << "a destroyed control sends nothing";
  // Calls on a destroyed handle are ignored.
  controls().ShowControl(handle, true);
  controls().MoveControl(handle, {0, 0, 5, 5});
  char text[4];
  EXPECT_EQ(controls().ControlText(handle, text), 0);
}

TEST_F(ControlsTest, AnEditBoxThatCommitsItsOwnPageAwayIsGoneWithoutACrash) {
  const platform::ControlHandle handle = controls().CreateEditBox(4000, {10, 10, 150, 34}, 5);
  QPointer<QWidget> box = WidgetOf<QWidget>(handle);
  bool destroyedInside = false;
  // The page commits the input; the reader builds a new page, destroying this box.
  qt.duringCommand = [&](int) {
    controls().DestroyControl(handle);
    destroyedInside = true;
  };
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(destroyedInside) << "Enter reached the reader as the edit box's commit";
  EXPECT_EQ(qt.commands.back(), (std::pair<int, int>{4000, 0x501}));
  qt.window().RepaintNow();  // as the reader does once it has built the next page
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isHidden());
  EXPECT_FALSE(box->isEnabled());
}

// A page turn makes and deletes no widget when the next page has controls of the same
// kinds: a destroyed control's widget serves the next one, as a new widget would.
TEST_F(ControlsTest, ADestroyedControlsWidgetServesTheNextControlOfItsKindAsANewOne) {
  using Style = ButtonStyle;
  const platform::ControlHandle oldBox = controls().CreateEditBox(4000, {10, 10, 150, 34}, 5);
  const platform::ControlHandle oldButton = controls().CreateButton(Style::TextButton, 5000, {10, 40, 90, 70}, "Go");
  const platform::ControlHandle oldCheck = controls().CreateButton(Style::CheckBox, 600, {10, 80, 190, 100}, "Sound");
  auto* box = WidgetOf<QLineEdit>(oldBox);
  QWidget* button = WidgetOf<QWidget>(oldButton);
  auto* check = WidgetOf<QCheckBox>(oldCheck);
  QTest::keyClicks(box, "abc");
  controls().SetChecked(oldCheck, true);
  for (platform::ControlHandle handle : {oldBox, oldButton, oldCheck}) controls().DestroyControl(handle);

  // The next page: a picture button and a text button, an edit box, a check box.
  const platform::ControlHandle picture = controls().CreateButton(Style::PictureButton, 5000, {30, 10, 60, 40}, {});
  const platform::ControlHandle text = controls().CreateButton(Style::TextButton, 5001, {70, 10, 130, 40}, "Wait");
  const platform::ControlHandle newBox = controls().CreateEditBox(4000, {10, 50, 150, 74}, 3);
  const platform::ControlHandle newCheck = controls().CreateButton(Style::CheckBox, 601, {10, 80, 190, 100}, "Music");
  qt.window().RepaintNow();  // as the reader does once it has built the next page
  EXPECT_EQ(WidgetOf<QWidget>(picture), button) << "the text button's widget serves the picture button";
  EXPECT_NE(WidgetOf<QWidget>(text), button);
  EXPECT_EQ(WidgetOf<QLineEdit>(newBox), box);
  EXPECT_EQ(WidgetOf<QCheckBox>(newCheck), check);

  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->geometry(), QRect(30, 10, 30, 30));
  EXPECT_EQ(button->property("controlId").toInt(), 5000);
  EXPECT_FALSE(qobject_cast<shell::qt::OwnerDrawnButton*>(button)->bordered()) << "a picture button has no border";
  EXPECT_TRUE(box->isEnabled());
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_FALSE(box->isUndoAvailable()) << "nothing of the last page's answer comes back";
  EXPECT_EQ(box->maxLength(), 3);
  EXPECT_EQ(box->accessibleName(), QStringLiteral("Answer"));
  EXPECT_EQ(check->text(), QStringLiteral("Music"));
  EXPECT_FALSE(controls().IsChecked(newCheck));
  EXPECT_EQ(WidgetOf<QWidget>(text)->accessibleName(), QStringLiteral("Wait"));

  // Clicks send the ids of the controls they serve now; Tab goes in creation order.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(qt.commands, (std::vector<std::pair<int, int>>{{5000, 0}, {601, 0}}));
  EXPECT_EQ(button->nextInFocusChain(), WidgetOf<QWidget>(text));
  EXPECT_EQ(WidgetOf<QWidget>(text)->nextInFocusChain(), box);
  EXPECT_EQ(box->nextInFocusChain(), check);
}

// A picture button is its picture from its top-left corner, whatever the widget showed
// before (here a text button's border and caption), and white where its picture does not
// reach, also once it is painted alone (its focus ring drawn and taken away).
TEST_F(ControlsTest, APictureButtonShowsItsPictureAndWhiteBeyondItOverWhatStoodThere) {
  struct Case {
    int picture;
    int grow;  // pixels the button is made wider and higher than its picture
  };
  for (const Case& c : {Case{kGemPicture, 0}, Case{kSmallPicture, 0}, Case{kSmallPicture, 12}}) {
    SCOPED_TRACE(c.picture * 100 + c.grow);
    qt.NewPage([](QtPage& page) { page.controls().AddHotwordButton("WWWWWWWWWWWW"); });
    qt.NewPage([&](QtPage& page) { page.controls().AddHotwordPictureButton(c.picture); });
    const platform::ControlHandle handle = qt.page.tables().buttons.Window(0);
    QWidget* button = WidgetOf<QWidget>(handle);
    ASSERT_NE(button, nullptr);
    const QSize picture = button->size();
    const QRect grown(button->pos(), picture + QSize(c.grow, c.grow));
    controls().MoveControl(handle, shell::qt::FromQRect(grown));
    qt.window().RepaintNow();
    ASSERT_EQ(button->geometry(), grown);
    qt.window().activateWindow();
    button->setFocus(Qt::TabFocusReason);
    WaitFor([&] { return button->hasFocus(); });
    qt.window().setFocus(Qt::OtherFocusReason);
    WaitFor([&] { return !button->hasFocus(); });
    QApplication::processEvents();

    const QImage shown = qt.window().screen()->grabWindow(qt.window().winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = button->mapTo(&qt.window(), QPoint(0, 0));
    const QImage expected = button->grab(QRect(QPoint(0, 0), picture)).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(DarkPixels(expected, expected.rect()), 0) << "the picture shows";
    EXPECT_EQ(shown.copy(QRect(at, picture)), expected);
    const QRegion beyond = QRegion(QRect(at, grown.size())).subtracted(QRect(at, picture));
    for (const QRect& part : beyond) EXPECT_EQ(DarkPixels(shown, part), 0) << "white beyond the picture";
  }
}

TEST(ControlsWithoutAWindowTest, FailInWords) {
  shell::qt::EventTarget target;
  shell::qt::PageFonts fonts;
  shell::qt::BitmapStore bitmaps;
  shell::qt::ChildControls controls(target, fonts, bitmaps);
  EXPECT_FALSE(controls.CreateEditBox(4000, {0, 0, 10, 10}, 4));
  EXPECT_FALSE(controls.CreateButton(ButtonStyle::PushButton, 513, {0, 0, 10, 10}, "INSTRUCTIONS"));
  EXPECT_EQ(controls.LastFailure(), "the page window does not exist");
}

}  // namespace
}  // namespace qf::test
