#pragma once
// The running kernel's release as a major.minor pair ("6.1.0-18-amd64" gives 6.1): what
// the information page shows as the system's version.
#include "platform/platform.h"

namespace qf::platform {

VersionPair KernelVersion();
// The leading "major.minor" of a release text; 0.0 where it has no number.
VersionPair ParseRelease(const char* release);

}  // namespace qf::platform
