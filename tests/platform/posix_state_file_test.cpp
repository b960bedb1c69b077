#include "platform/posix/posix_state_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "book/reading.h"
#include "book/state.h"
#include "tests/support/fixture_book.h"

namespace qf::platform {
namespace {

using book::StateBlock;

class PosixStateFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("qf-state-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "QFG1Glimmerdeep.dat").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::vector<uint8_t> Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Store(const std::vector<uint8_t>& bytes) const {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
  }

  std::filesystem::path dir_;
  std::string path_;
};

std::vector<uint8_t> Block(uint8_t fill) { return std::vector<uint8_t>(StateBlock::kSize, fill); }

TEST_F(PosixStateFileTest, CreatesAFileOfExactlyOneBlock) {
  PosixStateFile file(path_);
  auto book = test::CompileFixture({{"paragraphs/2.qf", "<G>"}});
  book::Reading reading(*book);
  ASSERT_TRUE(book::LoadState(reading, file));
  ASSERT_TRUE(book::SaveState(reading, file));
  EXPECT_EQ(std::filesystem::file_size(path_), size_t(StateBlock::kSize));
}

TEST_F(PosixStateFileTest, SecondOpenIsRefusedWhileTheFirstHoldsTheFile) {
  PosixStateFile first(path_), second(path_);
  EXPECT_EQ(first.Open(), StateFile::OpenResult::Created);
  EXPECT_EQ(second.Open(), StateFile::OpenResult::Refused);
  EXPECT_TRUE(first.MakeWhole(std::vector<uint8_t>(StateBlock::kSize, 0)));
  first.Close();
  EXPECT_EQ(second.Open(), StateFile::OpenResult::Opened);
}

TEST_F(PosixStateFileTest, LongerFileKeepsItsTail) {
  {
    std::ofstream out(path_, std::ios::binary);
    std::vector<char> bytes(StateBlock::kSize + 10, 'x');
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  PosixStateFile file(path_);
  auto book = test::CompileFixture({{"paragraphs/2.qf", "<G>"}});
  book::Reading reading(*book);
  ASSERT_TRUE(book::LoadState(reading, file));
  ASSERT_TRUE(book::SaveState(reading, file));
  std::ifstream in(path_, std::ios::binary);
  std::vector<char> back((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(back.size(), size_t(StateBlock::kSize + 10));
  EXPECT_EQ(back[StateBlock::kMarker], char(195));
  EXPECT_EQ(std::string(back.end() - 10, back.end()), std::string(10, 'x'));
}

// A new file, and an empty one left by a first run cut short, start as a first start does
// and are made a whole block at once, with the sound on and no marker.
TEST_F(PosixStateFileTest, ANewOrEmptyFileIsMadeWholeAtStart) {
  auto book = test::CompileFixture({{"paragraphs/2.qf", "<G>"}});
  for (bool empty : {false, true}) {
    if (empty) Store({});
    PosixStateFile file(path_);
    book::Reading reading(*book);
    ASSERT_TRUE(book::LoadState(reading, file));
    EXPECT_TRUE(reading.soundOn()) << empty;
    const std::vector<uint8_t> start = Contents();
    ASSERT_EQ(start.size(), size_t(StateBlock::kSize)) << empty;
    EXPECT_EQ(start[StateBlock::kSoundOn], 1);
    EXPECT_EQ(book::ConstBytes(start).U32(StateBlock::kMarker), 0u);
    file.Close();
    std::filesystem::remove(path_);
  }
}

// The save goes through a sibling that holds the file's room from the start; the state
// file keeps its tail and its permissions, and no sibling is left behind.
TEST_F(PosixStateFileTest, ASaveReplacesTheFileWholeThroughItsSibling) {
  std::vector<uint8_t> old = Block(7);
  old.resize(StateBlock::kSize + 100, 9);
  Store(old);
  ::chmod(path_.c_str(), 0640);
  PosixStateFile file(path_);
  ASSERT_EQ(file.Open(), StateFile::OpenResult::Opened);
  EXPECT_EQ(std::filesystem::file_size(file.siblingPath()), old.size()) << "room for the save";
  ASSERT_TRUE(file.Write(Block(1)));
  file.Close();
  std::vector<uint8_t> expected = Block(1);
  expected.resize(old.size(), 9);
  EXPECT_EQ(Contents(), expected);
  EXPECT_EQ(std::filesystem::status(path_).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_FALSE(std::filesystem::exists(file.siblingPath()));

  // A run that ends without saving gives its room back.
  PosixStateFile again(path_);
  ASSERT_EQ(again.Open(), StateFile::OpenResult::Opened);
  again.Close();
  EXPECT_FALSE(std::filesystem::exists(again.siblingPath()));
  EXPECT_EQ(Contents(), expected);
}

// Calls that let a test act at the moment the lock is taken.
class LockHook : public FileSystemCalls {
public:
  int LockExclusive(int fd) override {
    if (beforeLock) std::exchange(beforeLock, nullptr)();
    return FileSystemCalls::LockExclusive(fd);
  }
  std::function<void()> beforeLock;
};

// A second copy opened the file just as the first saved, renamed the new file into place
// and ended: its lock on the old file succeeds, but that file is gone. It must open the
// new one, or it would run on the old reading and later save over the new one.
TEST_F(PosixStateFileTest, ACopyThatLocksAFileReplacedMeanwhileOpensTheNewOne) {
  Store(Block(1));
  PosixStateFile first(path_);
  ASSERT_EQ(first.Open(), StateFile::OpenResult::Opened);
  LockHook hook;
  hook.beforeLock = [&] {
    ASSERT_TRUE(first.Write(Block(2)));
    first.Close();
  };
  PosixStateFile second(path_, hook);
  ASSERT_EQ(second.Open(), StateFile::OpenResult::Opened);
  std::vector<uint8_t> read(StateBlock::kSize);
  EXPECT_EQ(second.Read(read), read.size());
  EXPECT_EQ(read, Block(2));
  PosixStateFile third(path_);
  EXPECT_EQ(third.Open(), StateFile::OpenResult::Refused) << "the second holds the file now at the path";
}

// Calls whose allocation answers as a file system that cannot allocate ahead, or as a
// full disk, does; the sync calls are counted.
class AllocationAnswers : public FileSystemCalls {
public:
  explicit AllocationAnswers(int error) : error_(error) {}
  int Allocate(int fd, off_t length) override {
    if (error_ == 0) return FileSystemCalls::Allocate(fd, length);
    errno = error_;
    return -1;
  }
  int Sync(int fd) override {
    ++syncs;
    return FileSystemCalls::Sync(fd);
  }
  int syncs = 0;

private:
  int error_;
};

// The room for the save is taken at open however the file system answers, without waiting
// on the disk where blocks can be allocated; with no room, the save is tried all the same.
TEST_F(PosixStateFileTest, RoomForTheSaveIsTakenHoweverTheFileSystemAllows) {
  struct Case {
    const char* name;
    int error;
    bool room;
    int syncsAtOpen;
  };
  for (const Case& c : {Case{"allocated", 0, true, 0}, Case{"no allocation ahead: zeros", EOPNOTSUPP, true, 1},
                        Case{"disk full", ENOSPC, false, 0}}) {
    SCOPED_TRACE(c.name);
    Store(Block(7));
    AllocationAnswers calls(c.error);
    PosixStateFile file(path_, calls);
    ASSERT_EQ(file.Open(), StateFile::OpenResult::Opened);
    EXPECT_EQ(calls.syncs, c.syncsAtOpen);
    EXPECT_EQ(std::filesystem::exists(file.siblingPath()), c.room);
    if (c.room) {
      EXPECT_EQ(std::filesystem::file_size(file.siblingPath()), size_t(StateBlock::kSize));
    }
    ASSERT_TRUE(file.Write(Block(3)));
    file.Close();
    EXPECT_EQ(Contents(), Block(3));
    EXPECT_FALSE(std::filesystem::exists(file.siblingPath()));
  }
}

}  // namespace
}  // namespace qf::platform
