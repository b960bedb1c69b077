/*
 * Answers the reader's system questions from the monotonic clock, Qt's primary screen and the
 * kernel, with fixed desktop figures when Qt has no screen.
 */
#include "shell/qt/qt_system.h"

#include "platform/posix/kernel_version.h"

#include <time.h>

#include <QGuiApplication>
#include <QScreen>

namespace qf::shell::qt {
namespace {

// Falls back to a common desktop when Qt has no screen at all.
constexpr int kNoScreenHeight = 768;
constexpr int kNoScreenDpi = 96;

}  // namespace

uint32_t QtSystem::Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Cut to 32 bits, the millisecond count wraps to zero after about 49.7 days of uptime.
  return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

int QtSystem::ScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : kNoScreenHeight;
}

int QtSystem::VerticalPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Adding 0.5 before truncating rounds to the nearest whole dpi: 95.6 gives 96.
  return screen ? int(screen->logicalDotsPerInchY() + 0.5) : kNoScreenDpi;
}

platform::VersionPair QtSystem::SystemVersion() { return platform::KernelVersion(); }

}  // namespace qf::shell::qt
