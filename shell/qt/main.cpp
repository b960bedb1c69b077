// glimmerdeep: the reader of the book carried inside it, in a Qt window. It keeps the
// reading in the state file of the folder it is started in.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "platform/posix/posix_state_file.h"
#include "shell/ids.h"
#include "shell/qt/reader_app.h"
#include "shell/qt/termination.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string error;
  const std::unique_ptr<qf::book::Book> book = qf::book::Book::FromFile(qf::book::EmbeddedBookFile(), &error);
  if (!book) {
    std::fprintf(stderr, "glimmerdeep: the book inside the program is damaged: %s\n", error.c_str());
    return 2;
  }
  QApplication::setApplicationName(QStringLiteral("glimmerdeep"));
  // The desktop finds the installed entry and icon by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("net.quillfoldgamebooks.glimmerdeep"));
  // Message boxes without a caption of their own take the book's title.
  const std::string_view title = book->header().bookTitle();
  QApplication::setApplicationDisplayName(QString::fromLatin1(title.data(), qsizetype(title.size())));

  qf::shell::qt::ReaderApp reader(*book);
  qf::shell::qt::CloseOnTermination(&reader.window());
  qf::platform::PosixStateFile stateFile(qf::shell::kStateFileName);
  qf::shell::qt::LocalRunningCopy runningCopy;
  if (!reader.Start(stateFile, runningCopy)) return 1;
  reader.Open();
  if (qf::shell::qt::TerminationPending()) reader.window().PostClose();
  // Open lets events through while it waits for the window to be on the screen: a signal
  // may have closed the window already, and the loop would then wait for nothing.
  if (reader.window().isVisible()) app.exec();
  return reader.Finish();
}
