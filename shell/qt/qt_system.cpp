#include "shell/qt/qt_system.h"

#include <sys/utsname.h>
#include <time.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

namespace qf::shell::qt {
namespace {

// Falls back to a common desktop when Qt has no screen at all.
constexpr int kNoScreenHeight = 768;
constexpr int kNoScreenDpi = 96;

}  // namespace

uint32_t QtSystem::Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

int QtSystem::ScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : kNoScreenHeight;
}

int QtSystem::VerticalPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? int(screen->logicalDotsPerInchY() + 0.5) : kNoScreenDpi;
}

platform::VersionPair ParseRelease(const char* release) {
  char* rest = nullptr;
  const long major = std::strtol(release, &rest, 10);
  long minor = 0;
  if (rest && *rest == '.') minor = std::strtol(rest + 1, nullptr, 10);
  return {int(major), int(minor)};
}

platform::VersionPair QtSystem::SystemVersion() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return ParseRelease(name.release);
}

}  // namespace qf::shell::qt
