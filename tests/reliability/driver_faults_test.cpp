// The real headless driver, each run in a scratch folder: killed after a stretch of play
// and at each write, sync and rename of a run, starved of file room while it saves, started on
// state files that are a folder, unreadable, short, long or unmarked, and started again
// and again while a first copy runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "book/bytes.h"
#include "book/state_block.h"
#include "tests/reliability/driver_process.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;
using book::StateBlock;
using Bytes = std::vector<uint8_t>;

const std::string kRefused = "message \"I cannot the book?\"\n";

class Scratch {
public:
  Scratch() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("qf-driver-faults-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    // Open to every user, for a driver run as nobody.
    fs::permissions(path_, fs::perms::all);
  }
  ~Scratch() {
    fs::permissions(path_, fs::perms::all);
    fs::remove_all(path_);
  }
  const fs::path& path() const { return path_; }
  fs::path stateFile() const { return path_ / "QFG1Glimmerdeep.dat"; }
  fs::path sibling() const { return path_ / "QFG1Glimmerdeep.dat.new"; }
  Bytes State() const {
    std::ifstream in(stateFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void SetState(const Bytes& bytes) const {
    std::ofstream(stateFile(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

private:
  fs::path path_;
};

// A stretch of play: the splash stepped through (where there is one), then buttons
// pressed at random; seeded, so the same commands always play the same way.
std::string Play(std::mt19937& rng, int presses) {
  std::string commands = "seed " + std::to_string(rng() % 100000) + "\ntick\ntick\ntoolbar Next\n";
  for (int i = 0; i < presses; ++i) commands += "press " + std::to_string(rng() % 4) + "\n";
  return commands;
}

// The state file a clean run of `commands` leaves, started from `state`.
Bytes CleanRunFrom(const Bytes& state, const std::string& commands) {
  Scratch elsewhere;
  elsewhere.SetState(state);
  EXPECT_EQ(RunDriver(elsewhere.path(), commands).exitCode, 0);
  return elsewhere.State();
}

bool Whole(const Bytes& state) {
  return state.size() == size_t(StateBlock::kSize) &&
         book::ConstBytes(state).U32(StateBlock::kMarker) == StateBlock::kMarkerValue;
}

// Killed after a stretch of play, once the driver has answered every command of it:
// nothing is written before exit, so the file is the last clean exit's.
TEST(DriverFaults, AKilledRunLeavesTheStateFileAsTheLastCleanExitWroteIt) {
  Scratch scratch;
  std::mt19937 rng(20261212);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(RunDriver(scratch.path(), Play(rng, 10) + "quit\n").exitCode, 0);
    const Bytes lastClean = scratch.State();
    ASSERT_TRUE(Whole(lastClean));
    {
      DriverProcess driver(scratch.path());
      driver.Send(Play(rng, 40) + "echo played\n");
      const std::string out = driver.Until("played");
      ASSERT_TRUE(out.size() >= 7 && out.compare(out.size() - 7, 7, "played\n") == 0) << out;
      driver.Kill(SIGKILL);
    }
    EXPECT_EQ(scratch.State(), lastClean);
  }
  // The last start after all that runs and exits cleanly, and clears any sibling away.
  EXPECT_EQ(RunDriver(scratch.path(), "quit\n").exitCode, 0);
  EXPECT_TRUE(Whole(scratch.State()));
  EXPECT_FALSE(fs::exists(scratch.sibling()));
}

// Killed as it enters each write, sync and rename of a run, one at a time, from the
// first of its start to the last of its save (strace's fault injection), until a run gets
// past the last such call: the file is always the last clean exit's or the new one,
// whole. Both are seen: a kill before the rename leaves the old reading, one after it
// (at the folder's sync) the new.
TEST(DriverFaults, KilledAtEachWriteSyncAndRenameTheFileIsTheLastCleanExitsOrTheNewOne) {
  if (StraceThatWorks().empty()) GTEST_SKIP() << "no strace that can trace a child here";
  std::mt19937 rng(20261213);
  Scratch first;
  ASSERT_EQ(RunDriver(first.path(), Play(rng, 10) + "quit\n").exitCode, 0);
  const Bytes lastClean = first.State();
  const std::string commands = Play(rng, 4) + "quit\n";
  const Bytes finished = CleanRunFrom(lastClean, commands);
  ASSERT_NE(finished, lastClean);
  int old = 0, saved = 0;
  for (const char* call : {"pwrite64", "fsync", "rename"}) {
    int n = 1;
    for (;; ++n) {
      SCOPED_TRACE(std::string("killed at ") + call + " " + std::to_string(n));
      ASSERT_LT(n, 100) << "the run never got past its last " << call;
      Scratch scratch;
      scratch.SetState(lastClean);
      const DriverRun run = RunDriver(scratch.path(), commands, {.killAtCall = call, .killAtCount = n});
      if (run.exitCode == 0) break;  // no such call left to be killed at
      ASSERT_EQ(run.exitCode, 128 + SIGKILL);
      const Bytes left = scratch.State();
      EXPECT_TRUE(left == lastClean || left == finished) << "a mixture, or a reading of neither";
      old += left == lastClean;
      saved += left == finished;
    }
    EXPECT_GT(n, 1) << "the run makes no " << call;
  }
  EXPECT_GT(old, 0) << "no kill came before the save landed";
  EXPECT_GT(saved, 0) << "no kill came after the save landed";
}

// A state file that plays the first pages and exits: what a save has to write.
Bytes Saved() {
  static const Bytes saved = [] {
    Scratch scratch;
    std::mt19937 rng(7);
    EXPECT_EQ(RunDriver(scratch.path(), Play(rng, 8) + "quit\n").exitCode, 0);
    return scratch.State();
  }();
  return saved;
}

const std::string kLook = "page\nvars\n";

// What a start in the folder shows, and the sound setting it took (as its exit saves it).
std::string Start(const Scratch& scratch) {
  const std::string out = RunDriver(scratch.path(), kLook + "quit\n").out;
  const Bytes saved = scratch.State();
  return out + "sound " + (saved.size() > 2 ? std::to_string(saved[StateBlock::kSoundOn]) : "?") + "\n";
}

// The same from `state` (none: no file).
std::string StartFrom(const std::optional<Bytes>& state) {
  Scratch scratch;
  if (state) scratch.SetState(*state);
  return Start(scratch);
}

// A save, or the start before it, finds no room for the file: writes past the largest
// file size fail (EFBIG) as on a full disk, or end the process where it writes (SIGXFSZ).
// The next start then finds the reading as it was before this run, never a torn block;
// and a save that failed is said, on one error line, and by the exit code.
TEST(DriverFaults, ASaveWithoutRoomLeavesThePreviousReading) {
  Bytes shortFile = Saved();
  shortFile.resize(100);
  struct Case {
    const char* name;
    std::optional<Bytes> before;
    rlim_t largestFile;
    bool dies;
  } cases[] = {
      {"a whole file, room for 4096 bytes", Saved(), 4096, false},
      {"a whole file, no room at all", Saved(), 0, false},
      {"a whole file, ended where it writes", Saved(), 4096, true},
      {"a first start, room for 4096 bytes", std::nullopt, 4096, false},
      {"a first start, no room at all", std::nullopt, 0, false},
      {"a first start, ended where it writes", std::nullopt, 4096, true},
      {"a short file, room for 4096 bytes", shortFile, 4096, false},
      {"a short file, no room at all", shortFile, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    if (c.before) scratch.SetState(*c.before);
    std::mt19937 rng(11);
    const DriverRun run = RunDriver(scratch.path(), Play(rng, 8) + "quit\n", {c.largestFile, c.dies});
    EXPECT_EQ(run.exitCode, c.dies ? 128 + SIGXFSZ : 1);
    if (!c.dies) {
      const std::string told = "error: the reading could not be saved (";
      const size_t at = run.out.find(told);
      ASSERT_NE(at, std::string::npos) << run.out;
      EXPECT_EQ(run.out.find(told, at + 1), std::string::npos) << "one error line: " << run.out;
      const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
      EXPECT_NE(line.find("File too large"), std::string::npos) << line;
    }
    if (c.before && Whole(*c.before)) {
      EXPECT_EQ(scratch.State(), *c.before) << "the previous reading, untouched";
    }
    if (!c.dies) {
      EXPECT_FALSE(fs::exists(scratch.sibling()));
    }
    // However much of a new or short file was made whole, it starts as it would have.
    EXPECT_EQ(Start(scratch), StartFrom(c.before));
  }
}

// Files the reader did not write, each as the loading rules take it, and no crash.
TEST(DriverFaults, DamagedStateFilesAreTakenAsTheLoadingRulesSay) {
  const Bytes saved = Saved();
  const std::string firstStart = RunDriver(Scratch().path(), kLook).out;
  Scratch resumedFolder;
  resumedFolder.SetState(saved);
  const std::string resumed = RunDriver(resumedFolder.path(), kLook).out;
  ASSERT_NE(firstStart, resumed);
  Bytes shortFile = saved, longFile = saved, unmarked = saved;
  shortFile.resize(100);
  longFile.resize(saved.size() + 300, 0xEE);
  unmarked[StateBlock::kMarker] = 194;

  {
    SCOPED_TRACE("a folder");
    Scratch scratch;
    fs::create_directory(scratch.stateFile());
    EXPECT_EQ(RunDriver(scratch.path(), kLook).out, kRefused);
    EXPECT_EQ(RunDriver(scratch.path(), kLook).exitCode, 1);
    EXPECT_TRUE(fs::is_directory(scratch.stateFile()));
  }
  {
    SCOPED_TRACE("unreadable");
    Scratch scratch;
    // As root the driver runs as user 65534, for whom the file is unreadable as well.
    const std::string why = WhyNobodyCannotRun(scratch.path());
    ASSERT_EQ(why, "") << "the unreadable state file cannot be checked";
    scratch.SetState(saved);
    fs::permissions(scratch.stateFile(), fs::perms::none);
    const DriverRun run = RunDriver(scratch.path(), kLook + "quit\n", {RLIM_INFINITY, false, true});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, kRefused);
    fs::permissions(scratch.stateFile(), fs::perms::owner_read);
    EXPECT_EQ(scratch.State(), saved);
    EXPECT_FALSE(fs::exists(scratch.sibling()));
  }
  struct Case {
    const char* name;
    Bytes before;
    const std::string& startsAs;
  } cases[] = {
      {"short: nothing taken", shortFile, firstStart},
      {"unmarked: nothing taken", unmarked, firstStart},
      {"long: the block taken", longFile, resumed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    scratch.SetState(c.before);
    const DriverRun run = RunDriver(scratch.path(), kLook + "quit\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, c.startsAs);
    const Bytes after = scratch.State();
    ASSERT_EQ(after.size(), std::max(c.before.size(), size_t(StateBlock::kSize)));
    EXPECT_EQ(book::ConstBytes(after).U32(StateBlock::kMarker), StateBlock::kMarkerValue);
    // The sound setting and everything past the block stay as they were read.
    EXPECT_EQ(after[StateBlock::kSoundOn], c.before[StateBlock::kSoundOn]);
    if (c.before.size() > size_t(StateBlock::kSize)) {
      EXPECT_TRUE(std::equal(after.begin() + StateBlock::kSize, after.end(), c.before.begin() + StateBlock::kSize));
    }
  }
}

TEST(DriverFaults, ASecondCopyIsRefusedFiftyTimesAndTheFirstGoesOnUndisturbed) {
  Scratch scratch;
  scratch.SetState(Saved());
  DriverProcess first(scratch.path());
  first.Send("page\necho started\n");
  std::string page = first.Until("started");
  ASSERT_EQ(page.rfind("paragraph ", 0), 0u) << page;
  page.erase(page.size() - std::string("started\n").size());
  const Bytes held = scratch.State();
  for (int attempt = 0; attempt < 50; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    const DriverRun second = RunDriver(scratch.path(), "page\nvars\nquit\n");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.out, kRefused);
    EXPECT_EQ(scratch.State(), held) << "a refused copy writes nothing";
    if (attempt % 10 == 9) {
      first.Send("echo still " + std::to_string(attempt) + "\n");
      EXPECT_EQ(first.Until("still " + std::to_string(attempt)), "still " + std::to_string(attempt) + "\n");
    }
  }
  first.Send("page\nquit\n");
  first.CloseInput();
  EXPECT_EQ(first.Rest(), page) << "the same page as before the attempts";
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_TRUE(Whole(scratch.State()));
  EXPECT_EQ(RunDriver(scratch.path(), "quit\n").exitCode, 0) << "the file is free again";
}

}  // namespace
}  // namespace qf::test
