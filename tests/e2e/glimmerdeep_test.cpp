// The program itself, as separate processes in a scratch folder: the state file it
// leaves, where it resumes, a second copy, and the way a desktop ends it (SIGTERM closes
// it as Exit does); in process, a state file that cannot be opened. The desktop's signals
// with a box open are in termination_test.cpp.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "platform/posix/posix_state_file.h"
#include "shell/ids.h"
#include "shell/qt/running_copy.h"
#include "tests/e2e/glimmerdeep_process.h"
#include "tests/qt/qt_reader_harness.h"

namespace qf::test {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int16_t SavedParagraph(const QByteArray& bytes) {
  if (bytes.size() < 2) return -1;
  return int16_t(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8);
}

class GlimmerdeepProcessTest : public ::testing::Test {
protected:
  QString StatePath() const { return folder.filePath(QString::fromLatin1(shell::kStateFileName)); }
  QTemporaryDir folder;
};

TEST_F(GlimmerdeepProcessTest, AFirstStartLeavesAFullStateFileAtExit) {
  ASSERT_TRUE(folder.isValid());
  Glimmerdeep reader(folder.path(), QStringLiteral(QF_GLIMMERDEEP_BINARY));
  ASSERT_TRUE(reader.Start());
  ASSERT_TRUE(reader.WaitUntilReady());
  EXPECT_TRUE(QFile::exists(StatePath())) << "held from the start";
  reader.Terminate();
  EXPECT_EQ(reader.Wait(), 0);
  const QByteArray saved = ReadAll(StatePath());
  EXPECT_EQ(saved.size(), kStateSize);
  EXPECT_EQ(SavedParagraph(saved), 2) << "a first run is at the opening paragraph";
}

TEST_F(GlimmerdeepProcessTest, AStartOnASavedReadingResumesThereAndKeepsIt) {
  ASSERT_TRUE(folder.isValid());
  const std::vector<uint8_t> state = SavedAt(243);
  QFile file(StatePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(state.data()), qsizetype(state.size()));
  file.close();

  Glimmerdeep reader(folder.path(), QStringLiteral(QF_GLIMMERDEEP_BINARY));
  ASSERT_TRUE(reader.Start());
  ASSERT_TRUE(reader.WaitUntilReady());
  reader.Terminate();
  EXPECT_EQ(reader.Wait(), 0);
  const QByteArray saved = ReadAll(StatePath());
  EXPECT_EQ(saved.size(), kStateSize);
  EXPECT_EQ(SavedParagraph(saved), 243);
}

TEST_F(GlimmerdeepProcessTest, ASecondCopyEndsAtOnceWithCode1AndLeavesTheFileAlone) {
  ASSERT_TRUE(folder.isValid());
  Glimmerdeep first(folder.path(), QStringLiteral(QF_GLIMMERDEEP_BINARY));
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(first.WaitUntilReady());
  const QByteArray before = ReadAll(StatePath());

  Glimmerdeep second(folder.path(), QStringLiteral(QF_GLIMMERDEEP_BINARY));
  ASSERT_TRUE(second.Start());
  // A box ("I cannot the book?") would keep it running until answered.
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_EQ(ReadAll(StatePath()), before);
  EXPECT_TRUE(first.Running());

  first.Terminate();
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(ReadAll(StatePath()).size(), kStateSize);
}

// Readers in two folders of one user each answer on their own folder's name: a later copy
// in either folder reaches the reader of that folder (which answers it, so the copy ends
// with code 1 and shows no box), and one reader ending leaves the other's name alone.
TEST(GlimmerdeepFoldersTest, ACopyReachesTheReaderOfItsOwnFolderOnly) {
  QTemporaryDir folders[2];
  std::unique_ptr<Glimmerdeep> readers[2];
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(folders[k].isValid());
    readers[k] = std::make_unique<Glimmerdeep>(folders[k].path(), QStringLiteral(QF_GLIMMERDEEP_BINARY));
    ASSERT_TRUE(readers[k]->Start());
    ASSERT_TRUE(readers[k]->WaitUntilReady()) << k;
  }
  EXPECT_NE(CopyNameOf(folders[0].path()), CopyNameOf(folders[1].path()));
  const auto thirdCopyIn = [&](int k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(AnswererOf(CopyNameOf(folders[k].path())), readers[k]->Pid()) << "its folder's reader answers";
    Glimmerdeep third(folders[k].path(), QStringLiteral(QF_GLIMMERDEEP_BINARY));
    ASSERT_TRUE(third.Start());
    EXPECT_EQ(third.Wait(), 1) << "answered, no box";
  };
  thirdCopyIn(0);
  thirdCopyIn(1);
  thirdCopyIn(0);
  EXPECT_TRUE(readers[0]->Running());
  EXPECT_TRUE(readers[1]->Running());

  // The second reader ends; the first still answers for its folder.
  readers[1]->Terminate();
  EXPECT_EQ(readers[1]->Wait(), 0);
  thirdCopyIn(0);
  EXPECT_EQ(AnswererOf(CopyNameOf(folders[1].path())), 0) << "nobody answers for the empty folder";
  readers[0]->Terminate();
  EXPECT_EQ(readers[0]->Wait(), 0);
}

TEST(GlimmerdeepInProcessTest, AStateFileThatCannotBeOpenedShowsTheBoxAndRefuses) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("held")));
  platform::PosixStateFile file(folder.filePath(QStringLiteral("held")).toStdString());
  QtReader qt(std::map<std::string, std::string>{{"paragraphs/2.qf", "Hello<G>"}});
  shell::qt::LocalRunningCopy nobody(QStringLiteral("qf-e2e-none-%1").arg(getpid()), 200);
  BoxAnswer ok;
  ok.Arm(QMessageBox::Ok);
  EXPECT_FALSE(qt.app.Start(file, nobody));
  EXPECT_TRUE(ok.seen);
  EXPECT_EQ(ok.text, QStringLiteral("I cannot the book?"));
  EXPECT_FALSE(qt.window().isVisible()) << "no window of its own";
}

}  // namespace
}  // namespace qf::test
