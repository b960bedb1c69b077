// The real headless driver, each run in a scratch folder: killed at random moments of a
// playthrough of the embedded book, starved of file room while it saves, started on
// state files that are a folder, unreadable, short, long or unmarked, and started again
// and again while a first copy runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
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

TEST(DriverFaults, AKilledRunLeavesTheStateFileAsTheLastCleanExitWroteIt) {
  Scratch scratch;
  std::mt19937 rng(20261212);
  int killedPlaying = 0, killedSaving = 0, savedBeforeTheKill = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(RunDriver(scratch.path(), Play(rng, 10) + "quit\n").exitCode, 0);
    Bytes lastClean = scratch.State();
    ASSERT_TRUE(Whole(lastClean));

    // Killed while it plays: nothing is written before exit.
    {
      DriverProcess driver(scratch.path());
      driver.Send(Play(rng, 40));
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 25000));
      driver.Kill(SIGKILL);
      ++killedPlaying;
    }
    EXPECT_EQ(scratch.State(), lastClean);

    // Killed around its exit: the file is the last clean exit's, or this run's, whole.
    const std::string commands = Play(rng, 4) + "quit\n";
    const Bytes finished = CleanRunFrom(lastClean, commands);
    {
      DriverProcess driver(scratch.path());
      driver.Send(commands);
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
      driver.Kill(SIGKILL);
      ++killedSaving;
    }
    const Bytes left = scratch.State();
    EXPECT_TRUE(left == lastClean || left == finished) << "a mixture, or a reading of neither";
    savedBeforeTheKill += left == finished && finished != lastClean;
  }
  RecordProperty("killed_playing", killedPlaying);
  RecordProperty("killed_around_exit", killedSaving);
  RecordProperty("saved_before_the_kill", savedBeforeTheKill);
  // The last start after all that runs and exits cleanly, and clears any sibling away.
  EXPECT_EQ(RunDriver(scratch.path(), "quit\n").exitCode, 0);
  EXPECT_TRUE(Whole(scratch.State()));
  EXPECT_FALSE(fs::exists(scratch.sibling()));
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
// The next start then finds the reading as it was before this run, never a torn block.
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
    EXPECT_EQ(run.exitCode, c.dies ? 128 + SIGXFSZ : 0);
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
