#pragma once
// The system facts the reader asks for, and its sound.
#include "platform/platform.h"

namespace qf::shell::qt {

class QtSystem : public platform::System {
public:
  uint32_t Milliseconds() override;       // the monotonic clock: time since boot
  int ScreenHeight() override;            // the primary screen's height in pixels
  int VerticalPixelsPerInch() override;   // the primary screen's logical dpi
  platform::VersionPair SystemVersion() override;  // the kernel release, major.minor
};


// The program carries no sound resources, so every name is one it has no sound for:
// playing stops whatever plays, and nothing ever does.
class SilentSoundPlayer : public platform::SoundPlayer {
public:
  void Play(std::string_view) override { Stop(); }
  void Stop() override {}
};

}  // namespace qf::shell::qt
