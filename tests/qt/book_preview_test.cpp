// The live preview of a book's source folder, in this process: the real reader in its
// real window over a small book compiled from a scratch folder, the folder then edited as
// an author's editor saves (a new file renamed over the old one, or a write in place).
// Every step waits for the page to change, with a generous limit against a hang.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "book/variables.h"
#include "shell/book_argument.h"
#include "shell/qt/book_message_strip.h"
#include "shell/qt/book_preview.h"
#include "tests/qt/qt_reader_harness.h"

namespace qf::test {
namespace {

constexpr int kHangGuardMs = 20000;

const char* const kHeader = "title: \"Preview Fixture\"\nshell_page: 0\n";
const char* const kVariables = "0 number \"coins\" 9\n";
const char* const kFirstPage = "<H>Start<J><F> Coins<l %0>. <R %0 5 \"Take five\" @2> <G>\n";

enum class Save { Rename, InPlace };

// Writes as editors do: a new file renamed over the old one (QSaveFile), or in place.
void Write(const QString& path, const QByteArray& contents, Save how) {
  QDir().mkpath(QFileInfo(path).path());
  if (how == Save::Rename) {
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    ASSERT_TRUE(file.commit());
  } else {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
  }
}

class PreviewedBook {
public:
  PreviewedBook() {
    Write(Path("header.txt"), kHeader, Save::InPlace);
    Write(Path("variables.txt"), kVariables, Save::InPlace);
    Write(Path("paragraphs/2.qf"), kFirstPage, Save::InPlace);
    shell::OpenedBook opened = shell::OpenBookArgument(folder_.path().toStdString());
    if (!opened.book) {
      ADD_FAILURE() << "the fixture source does not compile";
      return;
    }
    app_ = std::make_unique<shell::qt::ReaderApp>(std::move(opened), TestCopyName());
    platform::NoRunningCopy none;
    if (!app_->Start(file_, none)) {
      ADD_FAILURE() << "the reader does not start";
      return;
    }
    app_->Open();
    preview_ = std::make_unique<shell::qt::BookPreview>(app_->live(), app_->window().client());
  }
  ~PreviewedBook() {
    preview_.reset();
    if (app_) app_->window().hide();
  }
  bool started() const { return preview_ != nullptr; }

  QString Path(const QString& name) const { return folder_.filePath(name); }
  QString PageText() const { return app_->window().page()->text(); }
  QString WindowTitle() const { return app_->window().windowTitle(); }
  int Coins() const { return book::VariableValue(app_->reader().reading(), 0); }
  int16_t Paragraph() const { return app_->reader().reading().engine().currentParagraph; }
  shell::qt::BookMessageStrip& strip() { return preview_->strip(); }
  // Clicks the page's first button (hotword row 0).
  void PressFirstButton() {
    for (QWidget* child : app_->window().page()->findChildren<QWidget*>())
      if (child->property("controlId").toInt() == 5000)
        return QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(4, 4));
    ADD_FAILURE() << "no button on the page";
  }

private:
  QTemporaryDir folder_;
  MemoryStateFile file_;
  std::unique_ptr<shell::qt::ReaderApp> app_;
  std::unique_ptr<shell::qt::BookPreview> preview_;
};

TEST(BookPreview, FollowsEverySaveKeepsTheReadingAndShowsWhatDoesNotCompile) {
  PreviewedBook book;
  ASSERT_TRUE(book.started());
  EXPECT_TRUE(book.PageText().contains(QStringLiteral("Coins 0."))) << book.PageText().toStdString();
  book.PressFirstButton();
  ASSERT_TRUE(WaitFor([&] { return book.PageText().contains(QStringLiteral("Coins 5.")); }, kHangGuardMs));

  struct Step {
    const char* what;
    const char* file;
    const char* contents;
    Save how;
    const char* page;    // the page shows this once the save is taken
    const char* strip;   // the strip of messages says this; empty: no strip
    int coins;
    const char* title;  // the window's caption once the save is taken
  };
  const Step steps[] = {
      {"a page saved by rename", "paragraphs/2.qf",
       "<H>Start<J><F> The coins glow<l %0>. <R %0 5 \"Take five\" @2> <G>\n", Save::Rename,
       "The coins glow 5.", "", 5, "Preview Fixture"},
      {"a page written in place", "paragraphs/2.qf",
       "<H>Start<J><F> The coins ring<l %0>. <R %0 5 \"Take five\" @2> <G>\n", Save::InPlace,
       "The coins ring 5.", "", 5, "Preview Fixture"},
      {"a page that does not compile keeps the last good one", "paragraphs/2.qf",
       "<H>Start<J><F> The coins <B hum: <l %0>. <G>\n", Save::Rename, "The coins ring 5.",
       "paragraphs/2.qf:1:", 5, "Preview Fixture"},
      {"the fault mended", "paragraphs/2.qf",
       "<H>Start<J><F> The coins hum<l %0>. <R %0 5 \"Take five\" @2> <G>\n", Save::Rename,
       "The coins hum 5.", "", 5, "Preview Fixture"},
      {"the title changed: the window's caption follows", "header.txt",
       "title: \"Preview Fixture, Revised\"\nshell_page: 0\n", Save::Rename, "The coins hum 5.", "", 5,
       "Preview Fixture, Revised"},
      {"the variables changed shape: the book starts again", "variables.txt",
       "0 number \"coins\" 9\n1 number \"gems\" 4\n", Save::Rename, "The coins hum 0.",
       "the book starts again at its beginning", 0, "Preview Fixture, Revised"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const QString before = book.PageText();
    Write(book.Path(QString::fromLatin1(step.file)), step.contents, step.how);
    const QString page = QString::fromLatin1(step.page);
    const QString strip = QString::fromLatin1(step.strip);
    // Taken: the page says what it must and the strip tells what it must.
    const bool taken = WaitFor(
        [&] {
          const bool stripRight = strip.isEmpty() ? !book.strip().isVisible()
                                                  : book.strip().isVisible() &&
                                                        (book.strip().heading() + book.strip().details()).contains(strip);
          return book.PageText().contains(page) && stripRight &&
                 book.WindowTitle() == QString::fromLatin1(step.title);
        },
        kHangGuardMs);
    ASSERT_TRUE(taken) << "page: " << book.PageText().toStdString()
                       << "\nstrip: " << book.strip().heading().toStdString() << "\n"
                       << book.strip().details().toStdString() << "\ntitle: " << book.WindowTitle().toStdString()
                       << "\nbefore: " << before.toStdString();
    EXPECT_EQ(book.Coins(), step.coins);
    EXPECT_EQ(book.Paragraph(), 2);
  }
  // The strip goes when the author dismisses it.
  ASSERT_TRUE(book.strip().isVisible());
  book.strip().dismissButton()->click();
  EXPECT_FALSE(book.strip().isVisible());
}

// The strip is as tall as its messages wrap at its width: none of them is cut, and none
// needs scrolling up to a dozen lines.
TEST(BookMessageStrip, ShowsEveryLineOfItsMessagesAsTheyWrap) {
  const QString longLine = QStringLiteral(
      "/home/author/books/glimmerdeep/paragraphs/173.qf:12:7: error: '%{guess 1 - 3 choice}' names no variable: "
      "a variable's name in variables.txt, exactly, case included");
  struct Case {
    const char* what;
    QString details;
    int atLeastLines;
  };
  const Case cases[] = {
      {"one short line", QStringLiteral("paragraphs/2.qf:1:3: error: command never closed"), 1},
      {"one line wrapped", longLine, 2},
      {"lines, one of them wrapped",
       QStringLiteral("paragraphs/2.qf:1:3: error: command never closed\n") + longLine +
           QStringLiteral("\nparagraphs/9.qf:4:1: warning: paragraph 9 cannot be reached"),
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget area;
    area.resize(400, 500);
    shell::qt::BookMessageStrip strip(&area);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    strip.Show(QStringLiteral("The book does not compile; the last good one stays on the page."), c.details);
    QApplication::processEvents();
    auto* details = strip.findChild<QPlainTextEdit*>();
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->isVisible());
    EXPECT_EQ(details->verticalScrollBar()->maximum(), 0) << "a line is cut off";
    EXPECT_GE(details->height(), c.atLeastLines * details->fontMetrics().lineSpacing());
    EXPECT_LE(strip.geometry().bottom(), area.height()) << "the strip stays on the page";
  }
}

}  // namespace
}  // namespace qf::test
