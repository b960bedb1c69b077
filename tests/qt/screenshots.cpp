// take_screenshots [--dense] FOLDER: the reader's pages as a person sees them, saved as
// PNG files for people to look at (cmake --build build --target screenshots). Not a test:
// what the pages must show is checked by the tests. --dense expects the screen of two
// device pixels to the logical pixel the target runs it on.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"
#include "tests/qt/reader_fixture_book.h"

namespace {

using namespace qf;

class Shots {
public:
  explicit Shots(QString folder) : folder_(std::move(folder)) {}
  void Take(QWidget& window, const char* name) {
    const QString path = QDir(folder_).filePath(QStringLiteral("%1.png").arg(QLatin1String(name)));
    if (window.grab().save(path)) {
      std::printf("%s\n", path.toLocal8Bit().constData());
    } else {
      std::fprintf(stderr, "take_screenshots: could not write %s\n", path.toLocal8Bit().constData());
      failed_ = true;
    }
  }
  // The control with the focus as the keyboard gives it, whole window and, four times
  // as large, the control with a margin round it.
  void TakeFocused(QWidget& window, QWidget* control, const char* name) {
    if (!control) {
      std::fprintf(stderr, "take_screenshots: no control for %s\n", name);
      failed_ = true;
      return;
    }
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    Take(window, name);
    const QRect around = QRect(control->mapTo(&window, QPoint(0, 0)), control->size()).adjusted(-6, -6, 6, 6);
    const QImage close = window.grab(around).toImage();
    const QString path = QDir(folder_).filePath(QStringLiteral("%1_close.png").arg(QLatin1String(name)));
    if (!close.scaled(close.size() * 4).save(path)) failed_ = true;
  }
  bool failed() const { return failed_; }

private:
  QString folder_;
  bool failed_ = false;
};

// The embedded book opened on a reading saved at `paragraph`; `then` steps it on.
void OnTheBook(int16_t paragraph, const std::function<void(shell::qt::ReaderApp&)>& then) {
  std::string error;
  const auto book = book::Book::FromFile(book::EmbeddedBookFile(), &error);
  if (!book) {
    std::fprintf(stderr, "take_screenshots: %s\n", error.c_str());
    std::exit(1);
  }
  test::MemoryStateFile file(test::SavedAt(paragraph));
  shell::qt::ReaderApp app(*book, test::TestCopyName());
  platform::NoRunningCopy none;
  if (!app.Start(file, none)) std::exit(1);
  app.Open();
  then(app);
  app.window().hide();
}

// The page control of the window that serves `id`.
QWidget* ControlOf(shell::qt::ReaderApp& app, int id) {
  for (QWidget* child : app.window().page()->findChildren<QWidget*>())
    if (child->property("controlId").isValid() && child->property("controlId").toInt() == id) return child;
  return nullptr;
}

void Ordinary(Shots& shots) {
  // The splash sequence: each tick of its timer shows the next page at once.
  OnTheBook(2, [&](shell::qt::ReaderApp& app) {
    shots.Take(app.window(), "opening_page");
    app.reader().OnTimer(shell::kSplashTimer);
    shots.Take(app.window(), "title_splash");
    app.reader().OnTimer(shell::kSplashTimer);
    shots.Take(app.window(), "about_page");
    // Each kind of control with the keyboard's focus.
    app.window().activateWindow();
    shots.TakeFocused(app.window(), ControlOf(app, shell::CmdInstructions), "focus_push_button");
    shots.TakeFocused(app.window(), app.window().toolbarButtons().InOrder().back(), "focus_toolbar_button");
    app.reader().OnCommand(shell::CmdSounds, 0);
    shots.Take(app.window(), "sound_page");
    shots.TakeFocused(app.window(), ControlOf(app, shell::CmdSoundCheck), "focus_check_box");
    if (auto* box = qobject_cast<QAbstractButton*>(ControlOf(app, shell::CmdSoundCheck))) box->click();
    shots.Take(app.window(), "sound_page_checked");
  });
  OnTheBook(173, [&](shell::qt::ReaderApp& app) {
    app.window().activateWindow();
    shots.TakeFocused(app.window(), ControlOf(app, 5000), "focus_picture_button");
    shots.TakeFocused(app.window(), ControlOf(app, 5003), "focus_text_button");
  });
  test::QtReader qt(test::ReaderFixtureBook(), test::SavedAt(243));
  if (!qt.Open()) std::exit(1);
  shots.Take(qt.window(), "fixture_page");
  shots.Take(*qt.window().scrollBar(), "scroll_bar");
  // The page's first button with the focus Tab gives it, ringed.
  qt.window().activateWindow();
  qt.Settle();
  if (QWidget* button = qt.Control(5000)) {
    button->setFocus(Qt::TabFocusReason);
    qt.Settle();
    shots.Take(qt.window(), "focused_page_button");
  }
  shots.TakeFocused(qt.window(), qt.Control(4000), "focus_edit_box");
  qt.app.reader().OnKeyDown(platform::Key::End);
  qt.Settle();
  shots.Take(qt.window(), "fixture_page_scrolled_to_end");
}

void Dense(Shots& shots) {
  for (const auto& page : {std::pair<int16_t, const char*>{173, "dense_guess_page"},
                           std::pair<int16_t, const char*>{2, "dense_presents_splash"}})
    OnTheBook(page.first, [&](shell::qt::ReaderApp& app) { shots.Take(app.window(), page.second); });
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool dense = argc == 3 && std::strcmp(argv[1], "--dense") == 0;
  if (argc != 2 && !dense) {
    std::fprintf(stderr, "usage: take_screenshots [--dense] FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
  QDir().mkpath(folder);
  if (dense && QGuiApplication::primaryScreen()->devicePixelRatio() != 2) {
    std::fprintf(stderr, "take_screenshots: --dense wants a screen of two device pixels to the logical pixel\n");
    return 2;
  }
  Shots shots(folder);
  if (dense) {
    Dense(shots);
  } else {
    Ordinary(shots);
  }
  return shots.failed() ? 1 : 0;
}
