// glimmerdeep [BOOK]: the reader, in a Qt window, of the book carried inside it or of
// BOOK, a book file or a book's source folder (watched: the page follows every save). It
// keeps the reading in a state file of the folder it is started in, one per book.
#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>

#include "shell/book_argument.h"
#include "shell/qt/command_line.h"
#include "shell/qt/program.h"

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

}  // namespace

int main(int argc, char** argv) {
  const qf::shell::qt::CommandLine line = qf::shell::qt::ReadCommandLine(Arguments(argc, argv));
  if (std::optional<int> code = Answered(line)) return *code;
  // Before Qt starts, so that a book refused is told in its own lines and nothing of the
  // toolkit's is printed beside them.
  qf::shell::OpenedBook opened = qf::shell::OpenBookArgument(line.book.toLocal8Bit().toStdString());
  for (const std::string& message : opened.warnings) std::fprintf(stderr, "%s\n", message.c_str());
  for (const std::string& message : opened.errors) std::fprintf(stderr, "%s\n", message.c_str());
  if (!opened.book) return 2;
  QApplication app(argc, argv);
  qf::shell::qt::Program program(std::move(opened));
  if (!program.Start()) return 1;
  return program.Run();
}
