// The desktop's ways of ending the reader (SIGTERM, SIGHUP, SIGINT), each sent while a
// box waits for an answer: the start-again question in the middle of a reading (the box
// goes, the reading is saved as it stands, code 0), and the refusal at start (the box
// goes, code 1).
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "book/bytes.h"
#include "book/state_block.h"
#include "shell/ids.h"
#include "tests/qt/qt_reader_harness.h"

namespace qf::test {
namespace {

using book::StateBlock;

// Only guards against a hang: every wait below ends at an event long before.
constexpr int kHangGuardMs = 60000;

// The watched reader in `folder`; what it prints is kept in `out`.
class WatchedReader {
public:
  explicit WatchedReader(const QString& folder) {
    process_.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(env);
    process_.setProgram(QStringLiteral(QF_WATCHED_READER));
    process_.start();
  }
  ~WatchedReader() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(kHangGuardMs);
    }
  }
  // Until it has printed a whole line starting with `start`; false when it ended first.
  bool WaitForLine(const QByteArray& start) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      for (const QByteArray& line : out.split('\n'))
        if (line.startsWith(start) && out.contains(line + '\n')) return true;
      if (clock.elapsed() > kHangGuardMs) return false;
      if (!process_.waitForReadyRead(1000) && process_.state() == QProcess::NotRunning) {
        out += process_.readAllStandardOutput();
        return out.contains(start);
      }
      out += process_.readAllStandardOutput();
    }
  }
  bool Signal(int signal) { return ::kill(pid_t(process_.processId()), signal) == 0; }
  // The exit code, or -1 when it did not end normally.
  int Finish() {
    if (!process_.waitForFinished(kHangGuardMs)) return -1;
    out += process_.readAllStandardOutput();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }
  std::string Errors() { return process_.readAllStandardError().toStdString(); }

  QByteArray out;

private:
  QProcess process_;
};

struct Ending {
  const char* name;
  int signal;
};

class EndedWithTheQuestionOpen : public ::testing::TestWithParam<Ending> {};

TEST_P(EndedWithTheQuestionOpen, TheBoxGoesTheReadingIsSavedAndTheCodeIs0) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The reading stands at 184, the first challenge's opening, whose page saves restart
  // point 0 as it is built: the file shows whether the reading as it stood was written.
  const std::vector<uint8_t> before = SavedAt(184);
  ASSERT_EQ(before[StateBlock::kRestartFlags], 0);
  const QString statePath = folder.filePath(QString::fromLatin1(shell::kStateFileName));
  {
    QFile file(statePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(before.data()), qsizetype(before.size()));
  }

  WatchedReader reader(folder.path());
  ASSERT_TRUE(reader.WaitForLine("box up: Do you really want to start again?"))
      << reader.out.toStdString() << reader.Errors();
  ASSERT_TRUE(reader.Signal(GetParam().signal));
  EXPECT_EQ(reader.Finish(), 0) << reader.Errors();
  EXPECT_TRUE(reader.out.endsWith("box gone\n")) << reader.out.toStdString();

  QFile file(statePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  ASSERT_EQ(saved.size(), StateBlock::kSize);
  const book::ConstBytes bytes(std::span(reinterpret_cast<const uint8_t*>(saved.constData()), size_t(saved.size())));
  EXPECT_EQ(bytes.U32(StateBlock::kMarker), StateBlock::kMarkerValue);
  EXPECT_EQ(bytes.I16(StateBlock::kParagraph), 184) << "the question was not taken as a yes";
  EXPECT_EQ(bytes.U8(StateBlock::kRestartFlags), 1) << "restart point 0, saved by the page, is in the file";
  EXPECT_EQ(bytes.I16(StateBlock::kRestartParagraphs), 183);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedWithTheQuestionOpen,
                         ::testing::Values(Ending{"SIGTERM", SIGTERM}, Ending{"SIGHUP", SIGHUP},
                                           Ending{"SIGINT", SIGINT}),
                         [](const auto& param) { return std::string(param.param.name); });

// A state file that cannot be opened (a folder by that name) and no copy to bring
// forward: the box "I cannot the book?" waits; the desktop's SIGTERM dismisses it and the
// run ends with code 1, the folder left as it was.
TEST(EndedWithTheRefusalOpen, TheBoxGoesAndTheCodeIs1) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromLatin1(shell::kStateFileName)));
  WatchedReader reader(folder.path());
  ASSERT_TRUE(reader.WaitForLine("box up: I cannot the book?")) << reader.out.toStdString() << reader.Errors();
  ASSERT_TRUE(reader.Signal(SIGTERM));
  EXPECT_EQ(reader.Finish(), 1) << reader.Errors();
  EXPECT_TRUE(reader.out.endsWith("box gone\n")) << reader.out.toStdString();
  EXPECT_TRUE(QFileInfo(folder.filePath(QString::fromLatin1(shell::kStateFileName))).isDir());
}

}  // namespace
}  // namespace qf::test
