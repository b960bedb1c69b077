#include "platform/posix/posix_state_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

  std::filesystem::path dir_;
  std::string path_;
};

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

}  // namespace
}  // namespace qf::platform
