// The reader as a process, measured from outside, beside the least Qt window program
// built the same way (bare_label):
//   startup/*  process start to the first painted page, wall time (CPU time beside it),
//              and the exit after it (with the reader's synced save) reported apart;
//   memory/*   peak resident set of the whole run: the reader reading the book through
//              to its ending and visiting the menu's pages, against the bare program.
// Both run on the offscreen platform with a 1920 x 1080 screen unless the caller chose
// a platform, in a folder of their own, where the reader keeps its state file.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <string>
#include <vector>

#include "shell/ids.h"

extern char** environ;

namespace {

struct Run {
  bool ok = false;
  double seconds = 0;
  long peakKiB = 0;
  double cpuSeconds = 0;
  // From the program's mark, when it made one: start to first painted page.
  bool painted = false;
  double paintedSeconds = 0;
  double paintedCpuSeconds = 0;
};

// The program's mark (bench/programs/painted_mark.h), read once it has ended.
void ReadMark(int descriptor, std::chrono::steady_clock::time_point start, Run& run) {
  char line[96] = {};
  const ssize_t length = read(descriptor, line, sizeof line - 1);
  long long seconds = 0, nanos = 0, cpuMicros = 0;
  if (length <= 0 || std::sscanf(line, "%lld %lld %lld", &seconds, &nanos, &cpuMicros) != 3) return;
  // steady_clock is the monotonic clock the program read.
  const auto painted = std::chrono::steady_clock::time_point(std::chrono::seconds(seconds) +
                                                             std::chrono::nanoseconds(nanos));
  run.painted = true;
  run.paintedSeconds = std::chrono::duration<double>(painted - start).count();
  run.paintedCpuSeconds = double(cpuMicros) / 1e6;
}

// Once per process: the platform, and a fresh working folder with a folder of its own
// for the readings played through.
constexpr const char* kPlayFolder = "play";

char workFolder[] = "/tmp/qf-bench-XXXXXX";

void RemoveWorkFolder() {
  const std::string folder = workFolder;
  for (const std::string& file : {folder + "/" + kPlayFolder + "/" + qf::shell::kStateFileName,
                                  folder + "/" + qf::shell::kStateFileName})
    unlink(file.c_str());
  rmdir((folder + "/" + kPlayFolder).c_str());
  rmdir(folder.c_str());
}

void PrepareOnce() {
  static const bool prepared = [] {
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QF_BENCH_SCREEN_FILE, 0);
    if (!mkdtemp(workFolder)) return false;
    std::atexit(RemoveWorkFolder);
    return chdir(workFolder) == 0 && mkdir(kPlayFolder, 0700) == 0;
  }();
  (void)prepared;
}

// A start-up is a returning reader's: the state file its first run left stays, at the
// opening, as a run that only starts and ends leaves it. A playthrough starts with no
// state file, at the opening, in its own folder: none carries on where the last ended.
enum class Reading { Returning, Fresh };

// Before the clock starts, the disk is left as quiet as when a reader opens the program:
// the last run's synced save leaves the file system work to finish (the replaced file's
// blocks freed, its journal written), which would otherwise run beside the next start and
// be counted against whichever program comes next.
void SettleDisk() {
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  syncfs(folder);
  close(folder);
}

Run Spawn(std::vector<std::string> argv, Reading reading) {
  const std::string playState = std::string(kPlayFolder) + "/" + qf::shell::kStateFileName;
  if (reading == Reading::Fresh) unlink(playState.c_str());
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  int mark[2] = {-1, -1};
  if (pipe2(mark, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, mark[1], 3);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (reading == Reading::Fresh) posix_spawn_file_actions_addchdir_np(&actions, kPlayFolder);
  Run run;
  SettleDisk();
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(mark[1]);
  if (!spawned) {
    close(mark[0]);
    return run;
  }
  int status = 0;
  rusage usage{};
  const bool waited = wait4(pid, &status, 0, &usage) == pid;
  if (waited) ReadMark(mark[0], start, run);
  close(mark[0]);
  if (!waited) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakKiB = usage.ru_maxrss;
  run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return run;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv, Reading reading) {
  PrepareOnce();
  long peakKiB = 0;
  double cpu = 0;
  for (auto _ : state) {
    const Run run = Spawn(argv, reading);
    if (!run.ok) return state.SkipWithError(("did not end cleanly: " + argv[0]).c_str());
    state.SetIterationTime(run.seconds);
    peakKiB = std::max(peakKiB, run.peakKiB);
    cpu += run.cpuSeconds;
  }
  state.counters["peak_rss_MiB"] = double(peakKiB) / 1024.0;
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
}

// The time a reader waits for the first page is the one measured; the exit after it is
// a counter beside it, as is the CPU time of each part.
void MeasureStartUp(benchmark::State& state, const std::vector<std::string>& argv) {
  PrepareOnce();
  double cpu = 0, exitWall = 0, exitCpu = 0;
  for (auto _ : state) {
    const Run run = Spawn(argv, Reading::Returning);
    if (!run.ok || !run.painted) return state.SkipWithError(("no clean run with its mark: " + argv[0]).c_str());
    state.SetIterationTime(run.paintedSeconds);
    cpu += run.paintedCpuSeconds;
    exitWall += run.seconds - run.paintedSeconds;
    exitCpu += run.cpuSeconds - run.paintedCpuSeconds;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
  state.counters["exit_ms"] = benchmark::Counter(exitWall * 1000.0, benchmark::Counter::kAvgIterations);
  state.counters["exit_cpu_ms"] = benchmark::Counter(exitCpu * 1000.0, benchmark::Counter::kAvgIterations);
}

void StartReader(benchmark::State& state) { MeasureStartUp(state, {QF_READER_RUN}); }
void StartBareQt(benchmark::State& state) { MeasureStartUp(state, {QF_BARE_LABEL}); }
void BareQtMemory(benchmark::State& state) { Measure(state, {QF_BARE_LABEL}, Reading::Returning); }
void ReaderPlaythrough(benchmark::State& state) { Measure(state, {QF_READER_RUN, "--play"}, Reading::Fresh); }

BENCHMARK(StartReader)->Name("startup/reader")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartBareQt)->Name("startup/bare_qt")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderPlaythrough)->Name("memory/reader_playthrough")->UseManualTime()->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareQtMemory)->Name("memory/bare_qt")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
