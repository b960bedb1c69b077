// The reader as a process, measured from outside, beside the least Qt window program
// built the same way (bare_label):
//   startup/*  process start to the first painted page and a clean exit, wall time;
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
};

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

Run Spawn(std::vector<std::string> argv, Reading reading) {
  const std::string playState = std::string(kPlayFolder) + "/" + qf::shell::kStateFileName;
  if (reading == Reading::Fresh) unlink(playState.c_str());
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (reading == Reading::Fresh) posix_spawn_file_actions_addchdir_np(&actions, kPlayFolder);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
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

void StartReader(benchmark::State& state) { Measure(state, {QF_READER_RUN}, Reading::Returning); }
void StartBareQt(benchmark::State& state) { Measure(state, {QF_BARE_LABEL}, Reading::Returning); }
void ReaderPlaythrough(benchmark::State& state) { Measure(state, {QF_READER_RUN, "--play"}, Reading::Fresh); }

BENCHMARK(StartReader)->Name("startup/reader")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartBareQt)->Name("startup/bare_qt")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderPlaythrough)->Name("memory/reader_playthrough")->UseManualTime()->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartBareQt)->Name("memory/bare_qt")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
