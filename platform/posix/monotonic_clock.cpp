/*
 * Reads CLOCK_MONOTONIC, totals milliseconds in 64 bits and keeps the low 32 bits, so the value
 * wraps.
 */
#include "platform/posix/monotonic_clock.h"

#include <time.h>

namespace qf::platform {

uint32_t MonotonicClock::Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

}  // namespace qf::platform
