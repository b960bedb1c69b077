#pragma once
// The system's monotonic clock in milliseconds (time since boot, wrapping at 2^32): what
// the reader's random generator takes its seed from at the first draw.
#include "platform/platform.h"

namespace qf::platform {

class MonotonicClock : public Clock {
public:
  uint32_t Milliseconds() override;
};

}  // namespace qf::platform
