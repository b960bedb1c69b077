// watched_reader: the reader started as the program starts it (state file of the working
// folder, the desktop's signals closing it), telling on standard output when a message
// box opens ("box up: TEXT") and when it goes ("box gone"), so that a test can end it with
// a signal while a box waits for an answer. Once its first page stands it asks the
// start-again question, as the menu's first item does. The exit code is the reader's.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "shell/book_argument.h"
#include "shell/ids.h"
#include "shell/qt/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qf::shell::OpenedBook opened = qf::shell::OpenBookArgument("");
  if (!opened.book) {
    std::fprintf(stderr, "watched_reader: %s\n", opened.errors.front().c_str());
    return 2;
  }
  // Runs in every event loop, a box's own included, and once more at the end.
  bool up = false;
  const auto report = [&up] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (bool(box) == up) return;
    up = box;
    if (box) {
      std::printf("box up: %s\n", box->text().toLocal8Bit().constData());
    } else {
      std::printf("box gone\n");
    }
    std::fflush(stdout);
  };
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, report);
  watch.start(10);

  // A name of its own, so that no other reader on the machine answers for it.
  const QString copyName = QStringLiteral("qf-watched-reader-%1").arg(QCoreApplication::applicationPid());
  qf::shell::qt::Program program(std::move(opened), copyName);
  const bool started = program.Start();
  report();
  if (!started) return 1;
  QTimer::singleShot(0, [&program] { program.app().reader().OnCommand(qf::shell::CmdBeginning, 0); });
  const int code = program.Run();
  report();
  return code;
}
