// A save at exit that fails is never silent: whichever call of the save fails, with the
// disk full or an I/O error, the driver says why on one error line and its exit code says
// it failed; the reading saved before stays whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "book/glimmerdeep/embedded_book.h"
#include "platform/posix/posix_state_file.h"
#include "shell/reader.h"
#include "tests/reliability/faulty_calls.h"
#include "tools/drive/drive_session.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kPlay[] = {"seed 5", "tick", "tick", "toolbar Next", "press 0", "press 1", "press 0"};

class SaveFailure : public ::testing::Test {
protected:
  void SetUp() override {
    std::string why;
    book_ = book::Book::FromFile(book::EmbeddedBookFile(), &why);
    ASSERT_TRUE(book_) << why;
    folder_ = fs::temp_directory_path() / ("qf-save-failure-" + std::to_string(getpid()));
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path() const { return (folder_ / "QFG1Glimmerdeep.dat").string(); }
  Bytes Contents() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Prepare(const Bytes& contents) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (!contents.empty())
      std::ofstream(path(), std::ios::binary)
          .write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
  }

  struct Ended {
    std::string out;  // what quit printed
    int exitCode = -1;
    int calls = 0;  // the save's calls, counted
  };
  // A reading played from `before`, then quit with call `at` of the save failing.
  Ended Play(const Bytes& before, int at, Fault fault) {
    Prepare(before);
    FaultyCalls calls;
    platform::PosixStateFile file(path(), calls);
    drive::DriveSession session(*book_, file);
    Ended ended;
    EXPECT_TRUE(session.Open(ended.out));
    for (const char* command : kPlay) session.Run(command, ended.out);
    ended.out.clear();
    calls.Arm(at, fault);
    session.Run("quit", ended.out);
    ended.calls = calls.counted;
    ended.exitCode = session.Finish();
    return ended;
  }

  std::unique_ptr<book::Book> book_;
  fs::path folder_;
};

TEST_F(SaveFailure, TheDriverSaysWhyOnOneErrorLineAndItsExitCodeSaysSo) {
  Play({}, 1 << 20, Fault::DiskFull);  // a first start, saved
  const Bytes first = Contents();
  const Ended clean = Play(first, 1 << 20, Fault::DiskFull);
  const Bytes after = Contents();
  ASSERT_EQ(clean.out, "");
  ASSERT_EQ(clean.exitCode, 0);
  ASSERT_NE(after, first);
  struct Case {
    Fault fault;
    const char* reason;
  } cases[] = {{Fault::DiskFull, "No space left on device"}, {Fault::IoError, "Input/output error"}};
  int told = 0;
  for (const Case& c : cases) {
    for (int at = 0; at < clean.calls; ++at) {
      SCOPED_TRACE(std::string(FaultName(c.fault)) + " at call " + std::to_string(at));
      const Ended run = Play(first, at, c.fault);
      const Bytes left = Contents();
      EXPECT_TRUE(left == first || left == after) << "a mixture of two readings";
      if (run.exitCode == 0) {
        EXPECT_EQ(run.out, "") << "a save that worked says nothing";
        EXPECT_EQ(left, after);
        continue;
      }
      ++told;
      EXPECT_EQ(run.exitCode, shell::Reader::kExitNotSaved);
      EXPECT_TRUE(run.out.starts_with("error: the reading could not be saved (")) << run.out;
      EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
      EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
    }
  }
  EXPECT_GT(told, 0) << "no fault made the save fail";
}

}  // namespace
}  // namespace qf::test
