#pragma once
// Tells the measuring process when the first page was painted: the monotonic clock and
// this process's CPU time so far, written to descriptor 3 when the caller opened one.
// The caller then splits a run into the start-up a reader waits for and the exit.
#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace qf::bench {

inline void MarkPainted() {
  constexpr int kMarkDescriptor = 3;
  if (fcntl(kMarkDescriptor, F_GETFD) == -1) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long long cpuMicros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                              usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  char line[96];
  const int length = std::snprintf(line, sizeof line, "%lld %lld %lld\n", (long long)now.tv_sec,
                                   (long long)now.tv_nsec, cpuMicros);
  if (length > 0 && write(kMarkDescriptor, line, size_t(length)) < 0) return;
}

}  // namespace qf::bench
