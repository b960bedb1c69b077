/*
 * Reads the running kernel's release through uname and keeps its leading major and minor numbers.
 */
#include "platform/posix/kernel_version.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace qf::platform {

VersionPair ParseRelease(const char* release) {
  char* rest = nullptr;
  const long major = std::strtol(release, &rest, 10);
  long minor = 0;
  // A release with no dot, such as "6", keeps minor 0.
  if (rest && *rest == '.') minor = std::strtol(rest + 1, nullptr, 10);
  return {int(major), int(minor)};
}

VersionPair KernelVersion() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return ParseRelease(name.release);
}

}  // namespace qf::platform
