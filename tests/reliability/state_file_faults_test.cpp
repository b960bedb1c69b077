// Every system call the state file makes, failed in turn: the disk full, an I/O error, a
// short write, the process ending right there, and the power cut there, losing all that
// was not synced. Whatever fails, the next start finds the reading before the save or the
// reading after it, whole, never a mixture; and a start cut short leaves a file that
// starts the next run as this one started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "book/restart_points.h"
#include "book/state.h"
#include "book/variables.h"
#include "platform/posix/posix_state_file.h"
#include "tests/reliability/faulty_calls.h"
#include "tests/reliability/power_cut_calls.h"
#include "tests/support/fixture_book.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;
using book::StateBlock;

constexpr Fault kFaults[] = {Fault::DiskFull, Fault::IoError, Fault::ShortWrite, Fault::Death};
constexpr int kScore = 0, kFlag = 1;

class StateFileFaults : public ::testing::Test {
protected:
  void SetUp() override {
    book_ = CompileFixture({{"variables.txt", "0 number \"Score\" 300\n1 text \"Flag\" \"No\" \"Yes\"\n"},
                            {"restarts.txt", "0 183 \"\"\n"}});
    ASSERT_TRUE(book_);
    folder_ = fs::temp_directory_path() / ("qf-faults-" + std::to_string(getpid()));
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A fresh folder holding `contents` as the state file (none when absent).
  void Prepare(const std::optional<std::vector<uint8_t>>& contents) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (contents)
      std::ofstream(path(), std::ios::binary)
          .write(reinterpret_cast<const char*>(contents->data()), std::streamsize(contents->size()));
  }
  std::string path() const { return (folder_ / "QFG1Glimmerdeep.dat").string(); }
  std::string sibling() const { return path() + ".new"; }
  std::vector<uint8_t> Contents() const {
    std::ifstream in(path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // A run: start, read on (change the reading), save at exit. The calls are armed for the
  // start or for the save; after a death nothing more of the run happens.
  struct Run {
    bool started = false;
    bool saved = false;
  };
  Run Play(platform::FileSystemCalls& calls, FaultyCalls* armStart, FaultyCalls* armSave, int at, Fault fault) {
    Run run;
    auto file = std::make_unique<platform::PosixStateFile>(path(), calls);
    book::Reading reading(*book_);
    if (armStart) armStart->Arm(at, fault);
    run.started = book::LoadState(reading, *file);
    if (armStart && fault == Fault::Death) return run;  // the process is gone
    if (armStart) armStart->Disarm();
    if (!run.started) return run;
    ReadOn(reading);
    if (armSave) armSave->Arm(at, fault);
    run.saved = book::SaveState(reading, *file);
    return run;
  }

  // What every run does between its start and its save.
  static void ReadOn(book::Reading& reading) {
    book::StoreVariableValue(reading, kScore, book::VariableValue(reading, kScore) + 50);
    book::StoreVariableValue(reading, kFlag, 1);
    reading.engine().returnParagraph = 190;
    book::SaveRestartPoint(reading, 0);
  }

  // A whole run on `calls`, start to exit, going on as far as the calls let it.
  Run PlayThrough(platform::FileSystemCalls& calls) {
    Run run;
    platform::PosixStateFile file(path(), calls);
    book::Reading reading(*book_);
    run.started = book::LoadState(reading, file);
    if (!run.started) return run;
    ReadOn(reading);
    run.saved = book::SaveState(reading, file);
    return run;
  }

  // The file a clean run leaves, starting from `contents`.
  std::vector<uint8_t> CleanRunFrom(const std::optional<std::vector<uint8_t>>& contents) {
    Prepare(contents);
    Play(platform::SystemFileCalls(), nullptr, nullptr, 0, Fault::DiskFull);
    return Contents();
  }

  // How many calls (for a short write, writes) a clean start or save makes.
  int CountCalls(const std::optional<std::vector<uint8_t>>& contents, bool inStart, Fault fault) {
    Prepare(contents);
    FaultyCalls counter;
    Play(counter, inStart ? &counter : nullptr, inStart ? nullptr : &counter, 1 << 20, fault);
    return counter.counted;
  }

  // What the next start makes of the folder: paragraph, sound, and the values taken.
  std::string NextStart() {
    platform::PosixStateFile file(path());
    book::Reading reading(*book_);
    if (!book::LoadState(reading, file)) return "refused";
    return "paragraph " + std::to_string(reading.engine().currentParagraph) + " shell " +
           std::to_string(reading.engine().shellPage) + " sound " + std::to_string(reading.soundOn()) + " score " +
           std::to_string(book::VariableValue(reading, kScore)) + " restart " +
           std::to_string(book::RestartValid(reading, 0));
  }

  std::unique_ptr<book::Book> book_;
  fs::path folder_;
};

// A reading saved before: paragraph 184, score 7, with a tail beyond the block.
std::vector<uint8_t> Previous(bool withTail) {
  std::vector<uint8_t> bytes(StateBlock::kSize, 0);
  book::MutableBytes b(bytes);
  b.SetI16(StateBlock::kParagraph, 184);
  b.SetU8(StateBlock::kSoundOn, 1);
  b.SetU8(3, 0x5A);  // reserved, kept as read
  b.SetU32(StateBlock::kMarker, StateBlock::kMarkerValue);
  b.SetI16(StateBlock::kVariableSlots + 6, 7);
  if (withTail) bytes.resize(bytes.size() + 300, 0xEE);
  return bytes;
}

TEST_F(StateFileFaults, ASaveThatFailsAnywhereLeavesThePreviousReadingOrTheNewOneWhole) {
  int cases = 0;
  for (bool withTail : {false, true}) {
    const std::vector<uint8_t> before = Previous(withTail);
    const std::vector<uint8_t> after = CleanRunFrom(before);
    ASSERT_NE(after, before);
    for (Fault fault : kFaults) {
      const int calls = CountCalls(before, false, fault);
      ASSERT_GT(calls, 0) << FaultName(fault);
      for (int at = 0; at < calls; ++at, ++cases) {
        SCOPED_TRACE(std::string(FaultName(fault)) + " at call " + std::to_string(at) + (withTail ? ", tail" : ""));
        Prepare(before);
        {
          FaultyCalls faulty;
          const Run run = Play(faulty, nullptr, &faulty, at, fault);
          ASSERT_TRUE(run.started);
          const std::vector<uint8_t> left = Contents();
          EXPECT_TRUE(left == before || left == after) << "a mixture of two readings";
          if (run.saved) {
            EXPECT_EQ(left, after);
          }
        }
        if (fault != Fault::Death) {
          EXPECT_FALSE(fs::exists(sibling())) << "the sibling is cleared away";
        }
        const std::string next = NextStart();
        EXPECT_TRUE(next == "paragraph 184 shell 0 sound 1 score 7 restart 0" ||
                    next == "paragraph 190 shell 0 sound 1 score 57 restart 1")
            << next;
      }
    }
  }
  RecordProperty("cases", cases);
}

// A start that fails or ends anywhere, on a first start and on a short file: when the
// run ends there, the next start begins as this one began (a short file takes nothing,
// its sound setting stays); when it goes on, its save is whole. (A read that fails counts
// as a short one, so the sound setting it did not read may differ.)
TEST_F(StateFileFaults, AStartCutShortLeavesAFileThatStartsTheNextRunTheSameWay) {
  std::vector<uint8_t> shortFile = Previous(false);
  shortFile.resize(100);
  shortFile[StateBlock::kSoundOn] = 0;
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> contents;
    std::string sameAsThisStart;
  } cases[] = {
      {"first start", std::nullopt, "paragraph 2 shell 3 sound 1 score 0 restart 0"},
      {"empty file", std::vector<uint8_t>{}, "paragraph 2 shell 3 sound 1 score 0 restart 0"},
      {"short file", shortFile, "paragraph 2 shell 3 sound 0 score 0 restart 0"},
  };
  int tried = 0;
  for (const Case& c : cases) {
    for (Fault fault : kFaults) {
      const int calls = CountCalls(c.contents, true, fault);
      for (int at = 0; at < calls; ++at, ++tried) {
        SCOPED_TRACE(std::string(c.name) + ", " + FaultName(fault) + " at call " + std::to_string(at));
        Prepare(c.contents);
        Run run;
        {
          FaultyCalls faulty;
          run = Play(faulty, &faulty, nullptr, at, fault);
        }
        const std::string next = NextStart();
        if (fault == Fault::Death || !run.started) {
          EXPECT_EQ(next, c.sameAsThisStart);
        } else {
          EXPECT_TRUE(next == "paragraph 190 shell 0 sound 0 score 50 restart 1" ||
                      next == "paragraph 190 shell 0 sound 1 score 50 restart 1")
              << next;
        }
      }
    }
  }
  RecordProperty("cases", tried);
}

// The power cut at each call of a run, from the first call of its start to the last of its
// exit, where the disk keeps only what was synced. When the machine boots again, the next
// start finds the reading this run began with or the one it saved, whole; and once the
// save has reported success, the one it saved.
TEST_F(StateFileFaults, APowerCutAnywhereInARunLeavesTheReadingItBeganWithOrTheOneItSaved) {
  std::vector<uint8_t> shortFile = Previous(false);
  shortFile.resize(100);
  shortFile[StateBlock::kSoundOn] = 0;
  const std::string kFirst = "paragraph 2 shell 3 sound 1 score 0 restart 0";
  const std::string kFirstSaved = "paragraph 190 shell 0 sound 1 score 50 restart 1";
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> contents;
    std::string began, saved;
  } cases[] = {
      {"first start", std::nullopt, kFirst, kFirstSaved},
      {"empty file", std::vector<uint8_t>{}, kFirst, kFirstSaved},
      {"short file", shortFile, "paragraph 2 shell 3 sound 0 score 0 restart 0",
       "paragraph 190 shell 0 sound 0 score 50 restart 1"},
      {"previous reading", Previous(false), "paragraph 184 shell 0 sound 1 score 7 restart 0",
       "paragraph 190 shell 0 sound 1 score 57 restart 1"},
      {"previous reading with a tail", Previous(true), "paragraph 184 shell 0 sound 1 score 7 restart 0",
       "paragraph 190 shell 0 sound 1 score 57 restart 1"},
  };
  for (const Case& c : cases) {
    const bool whole = c.contents && c.contents->size() >= size_t(StateBlock::kSize);
    const std::vector<uint8_t> after = CleanRunFrom(c.contents);
    Prepare(c.contents);
    int calls = 0;
    {
      PowerCutCalls counter(folder_.string());
      counter.Arm(1 << 20);
      ASSERT_TRUE(PlayThrough(counter).saved) << c.name;
      calls = counter.counted;
    }
    // One past the last call: the power goes after the run has ended.
    for (int at = 0; at <= calls; ++at) {
      SCOPED_TRACE(std::string(c.name) + ", power cut at call " + std::to_string(at) + " of " +
                   std::to_string(calls));
      Prepare(c.contents);
      PowerCutCalls power(folder_.string());
      power.Arm(at);
      const Run run = PlayThrough(power);
      power.Restart();
      if (whole) {
        const std::vector<uint8_t> left = Contents();
        EXPECT_TRUE(left == *c.contents || left == after) << "a mixture of two readings";
      }
      const std::string next = NextStart();
      EXPECT_TRUE(next == c.began || next == c.saved) << next;
      if (run.saved) {
        EXPECT_EQ(next, c.saved) << "a save reported done is lost at a power cut";
      }
    }
  }
}

}  // namespace
}  // namespace qf::test
