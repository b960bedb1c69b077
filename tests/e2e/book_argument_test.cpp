// The program given a book on its command line, as separate processes in a scratch
// folder: a source folder or a book file read, a broken source refused with its messages,
// each book's reading kept in a state file of its own, and --help and --version.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "shell/ids.h"
#include "shell/qt/command_line.h"
#include "shell/qt/running_copy.h"
#include "shell/state_file_name.h"
#include "compiler/open_book.h"
#include "tests/e2e/glimmerdeep_process.h"
#include "tests/support/damaged_books.h"

namespace qf::test {
namespace {

// The program's path is fixed at build time through QF_GLIMMERDEEP_BINARY.
const QString kProgram = QStringLiteral(QF_GLIMMERDEEP_BINARY);

// Makes the parent folders first. A failed ASSERT_TRUE returns from this helper only, so the
// calling test goes on.
void WriteFile(const QString& path, const QByteArray& contents) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(contents);
}

// A source folder of a small book named `title`, its first page `firstPage`.
QString WriteBook(const QTemporaryDir& dir, const QString& name, const QByteArray& title,
                  const QByteArray& firstPage = "<H>Start<J><F> Hello. <G>\n") {
  // Writes only header.txt and paragraphs/2.qf, with shell_page 0.
  const QString folder = dir.filePath(name);
  WriteFile(folder + QStringLiteral("/header.txt"), "title: \"" + title + "\"\nshell_page: 0\n");
  WriteFile(folder + QStringLiteral("/paragraphs/2.qf"), firstPage);
  return folder;
}

// Compiles the folder only to learn the state file name its header gives, or an empty string if it
// does not compile.
std::string StateName(const QString& folder) {
  compiler::OpenedBook opened = compiler::OpenBook(folder.toStdString());
  return opened.book ? shell::StateFileNameFor(opened.book->header()) : std::string();
}

TEST(BookArgument, EachBookInOneFolderKeepsItsOwnReading) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString work = dir.filePath(QStringLiteral("work"));
  QDir().mkpath(work);
  const QString first = WriteBook(dir, QStringLiteral("first"), "First Book");
  const QString second = WriteBook(dir, QStringLiteral("second"), "Second Book");
  // The second as a compiled book file.
  compiler::OpenedBook compiled = compiler::OpenBook(second.toStdString());
  ASSERT_TRUE(compiled.book);
  // Writes the compiled bytes as second.qfb, so one run reads a source folder and the other a book
  // file.
  WriteFile(dir.filePath(QStringLiteral("second.qfb")),
            QByteArray(reinterpret_cast<const char*>(compiled.file.data()), qsizetype(compiled.file.size())));

  struct Run {
    QString book;
    std::string state;
  };
  const Run runs[] = {{first, StateName(first)}, {dir.filePath(QStringLiteral("second.qfb")), StateName(second)}};
  // The two state names must differ, or the size checks below could not tell the books' files
  // apart.
  ASSERT_NE(runs[0].state, runs[1].state);
  std::vector<std::unique_ptr<Glimmerdeep>> readers;
  // Both run at once in the one folder: neither takes the other for a running copy.
  for (const Run& run : runs) {
    // Both processes use the same work folder as their current folder and run together, each given
    // its own state file name.
    readers.push_back(std::make_unique<Glimmerdeep>(work, kProgram, QStringList{run.book},
                                                    QString::fromStdString(run.state)));
    ASSERT_TRUE(readers.back()->Start());
    ASSERT_TRUE(readers.back()->WaitUntilReady()) << readers.back()->Errors().toStdString();
  }
  for (auto& reader : readers) {
    // Each reader, once terminated, must exit with 0 and leave its 5120-byte state file in the
    // work folder.
    reader->Terminate();
    EXPECT_EQ(reader->Wait(), 0);
  }
  for (const Run& run : runs)
    EXPECT_EQ(QFileInfo(QDir(work).filePath(QString::fromStdString(run.state))).size(), 5120) << run.state;
  // No run was given the embedded book, so its state file must not appear.
  EXPECT_FALSE(QFile::exists(QDir(work).filePath(QString::fromLatin1(shell::kStateFileName))))
      << "the embedded book's file is not touched";
}

TEST(BookArgument, ABookThatCannotBeReadIsRefusedWithItsMessages) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString broken = WriteBook(dir, QStringLiteral("broken"), "Broken", "<H>Start<J><F> <B oops <G>\n");
  WriteFile(dir.filePath(QStringLiteral("junk.qfb")), "not a book at all");
  struct Case {
    const char* what;
    QStringList arguments;
    int exitCode;
    std::string errors;  // found in standard error
    std::string output;  // found in standard output
  };
  // Each case expects an exit code and a piece of standard error and of standard output. An empty
  // piece is found in any text, so it checks nothing.
  const Case cases[] = {
      {"a source that does not compile", {broken}, 2,
       broken.toStdString() + "/paragraphs/2.qf:1:", ""},
      {"a file that is no book", {dir.filePath(QStringLiteral("junk.qfb"))}, 2, "junk.qfb: not a book: ", ""},
      {"no such book", {dir.filePath(QStringLiteral("missing"))}, 2, "missing: cannot be read", ""},
      {"two books", {broken, broken}, 2, "one book at a time", ""},
      {"an unknown option", {QStringLiteral("--fast")}, 2, "unknown option '--fast'", ""},
      {"help", {QStringLiteral("--help")}, 0, "", "Usage: glimmerdeep [BOOK]"},
      {"version", {QStringLiteral("--version")}, 0, "", "glimmerdeep 1.0\n"},
  };
  for (const Case& c : cases) {
    // Each case gets its own work folder, named from its description with spaces turned into
    // dashes, so the empty-folder check sees only that run.
    const QString work = dir.filePath(QStringLiteral("work-") + QString::fromLatin1(c.what).replace(' ', '-'));
    QDir().mkpath(work);
    Glimmerdeep reader(work, kProgram, c.arguments);
    ASSERT_TRUE(reader.Start()) << c.what;
    EXPECT_EQ(reader.Wait(), c.exitCode) << c.what;
    const std::string errors = reader.Errors().toStdString(), output = reader.Output().toStdString();
    EXPECT_NE(errors.find(c.errors), std::string::npos) << c.what << ": " << errors;
    EXPECT_NE(output.find(c.output), std::string::npos) << c.what << ": " << output;
    EXPECT_TRUE(QDir(work).isEmpty()) << c.what << ": no state file is made";
  }
}

// A book file is anyone's: one the reader cannot read is refused in one line that names
// it and says why, before any window or reading.
TEST(BookArgument, ABookFileItCannotReadIsRefusedInOneLine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  compiler::OpenedBook good = compiler::OpenBook(WriteBook(dir, QStringLiteral("good"), "Good").toStdString());
  ASSERT_TRUE(good.book);
  // The whole standard error must be exactly one line naming the file and the reason.
  for (const DamagedBook& damaged : DamagedBooks(good.file)) {
    const QString file = dir.filePath(QString::fromStdString(damaged.name));
    WriteFile(file, QByteArray(reinterpret_cast<const char*>(damaged.bytes.data()), qsizetype(damaged.bytes.size())));
    const QString work = dir.filePath(QStringLiteral("work-") + QString::fromStdString(damaged.name));
    QDir().mkpath(work);
    Glimmerdeep reader(work, kProgram, {file});
    ASSERT_TRUE(reader.Start()) << damaged.name;
    EXPECT_EQ(reader.Wait(), 2) << damaged.name;
    EXPECT_EQ(reader.Errors().toStdString(), file.toStdString() + ": not a book: " + damaged.reason + "\n");
    EXPECT_EQ(reader.Output().toStdString(), "") << damaged.name;
    EXPECT_TRUE(QDir(work).isEmpty()) << damaged.name << ": no state file is made";
  }
}

TEST(BookArgument, TheCommandLineIsReadAsOneBookAndTwoOptions) {
  using shell::qt::CommandLine;
  struct Case {
    QStringList arguments;
    CommandLine::Action action;
    QString book;
  };
  // "--" ends the options, so "-odd name" is a book, and a lone "-" is a book too. --help wins
  // even after a book, and -v asks for the version. Two books, an unknown option or an empty
  // argument are Wrong, with no book.
  const Case cases[] = {
      {{}, CommandLine::Read, {}},
      {{QStringLiteral("book")}, CommandLine::Read, QStringLiteral("book")},
      {{QStringLiteral("--"), QStringLiteral("-odd name")}, CommandLine::Read, QStringLiteral("-odd name")},
      {{QStringLiteral("-")}, CommandLine::Read, QStringLiteral("-")},
      {{QStringLiteral("book"), QStringLiteral("--help")}, CommandLine::Help, {}},
      {{QStringLiteral("-v")}, CommandLine::Version, {}},
      {{QStringLiteral("a"), QStringLiteral("b")}, CommandLine::Wrong, {}},
      {{QStringLiteral("-x")}, CommandLine::Wrong, {}},
      {{QString()}, CommandLine::Wrong, {}},
  };
  for (const Case& c : cases) {
    const CommandLine line = shell::qt::ReadCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(line.book, c.book) << c.arguments.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace qf::test
