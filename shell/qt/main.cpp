// glimmerdeep [BOOK]: the reader, in a Qt window, of the book carried inside it or of
// BOOK, a book file or a book's source folder (watched: the page follows every save). It
// keeps the reading in a state file of the folder it is started in, one per book.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "book/book.h"
#include "book/glimmerdeep/embedded_book.h"
#include "platform/posix/posix_state_file.h"
#include "shell/ids.h"
#include "shell/qt/book_preview.h"
#include "shell/qt/command_line.h"
#include "shell/qt/reader_app.h"
#include "shell/qt/termination.h"
#include "shell/state_file_name.h"
#include "compiler/open_book.h"

namespace {

QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Help and version need no window system, so they are answered before Qt starts.
std::optional<int> Answered(const qf::shell::qt::CommandLine& line) {
  using qf::shell::qt::CommandLine;
  switch (line.action) {
    case CommandLine::Help: std::fputs(qf::shell::qt::HelpText().toLocal8Bit().constData(), stdout); return 0;
    case CommandLine::Version: std::printf("glimmerdeep %s\n", QF_VERSION); return 0;
    case CommandLine::Wrong:
      std::fprintf(stderr, "glimmerdeep: %s\nUsage: glimmerdeep [BOOK] (--help tells more)\n",
                   line.problem.toLocal8Bit().constData());
      return 2;
    case CommandLine::Read: return std::nullopt;
  }
  return std::nullopt;
}

// The book inside the program, or the one the command line names; messages on stderr.
qf::compiler::OpenedBook OpenTheBook(const QString& path) {
  qf::compiler::OpenedBook opened;
  std::string why;
  if (path.isEmpty()) {
    // Read where the program carries it: no copy of it is needed.
    opened.book = qf::book::Book::FromLastingFile(qf::book::EmbeddedBookFile(),
                                                  qf::book::EmbeddedBookTexts(), &why);
    if (!opened.book) opened.errors.push_back("the book inside the program is damaged: " + why);
  } else {
    opened = qf::compiler::OpenBook(std::filesystem::path(path.toLocal8Bit().constData()));
  }
  for (const std::string& line : opened.warnings) std::fprintf(stderr, "%s\n", line.c_str());
  for (const std::string& line : opened.errors) std::fprintf(stderr, "%s\n", line.c_str());
  return opened;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> code = Answered(qf::shell::qt::ReadCommandLine(Arguments(argc, argv)))) return *code;
  QApplication app(argc, argv);
  // Qt has taken its own options out by now.
  const qf::shell::qt::CommandLine line = qf::shell::qt::ReadCommandLine(QApplication::arguments().mid(1));
  if (std::optional<int> code = Answered(line)) return *code;
  qf::compiler::OpenedBook opened = OpenTheBook(line.book);
  if (!opened.book) return 2;
  qf::book::Book& book = *opened.book;

  QApplication::setApplicationName(QStringLiteral("glimmerdeep"));
  QApplication::setApplicationVersion(QStringLiteral(QF_VERSION));
  // The desktop finds the installed entry and icon by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("net.quillfoldgamebooks.glimmerdeep"));
  // Message boxes without a caption of their own take the book's title.
  const std::string_view title = book.header().bookTitle();
  QApplication::setApplicationDisplayName(QString::fromLatin1(title.data(), qsizetype(title.size())));

  const std::string stateFileName =
      line.book.isEmpty() ? qf::shell::kStateFileName : qf::shell::StateFileNameFor(book.header());
  qf::shell::qt::ReaderApp reader(book, qf::shell::qt::RunningCopyName(QString::fromStdString(stateFileName)));
  qf::shell::qt::CloseOnTermination(&reader.window());
  qf::platform::PosixStateFile stateFile(stateFileName);
  qf::shell::qt::LocalRunningCopy runningCopy(qf::shell::qt::RunningCopyName(QString::fromStdString(stateFileName)));
  if (!reader.Start(stateFile, runningCopy)) return 1;
  reader.Open();
  std::unique_ptr<qf::shell::qt::BookPreview> preview;
  if (opened.sourceFolder)
    preview = std::make_unique<qf::shell::qt::BookPreview>(line.book.toLocal8Bit().constData(), book,
                                                           std::move(opened.file), reader.reader(),
                                                           reader.window().client());
  if (qf::shell::qt::TerminationPending()) reader.window().PostClose();
  // Open lets events through while it waits for the window to be on the screen: a signal
  // may have closed the window already, and the loop would then wait for nothing.
  if (reader.window().isVisible()) app.exec();
  return reader.Finish();
}
