#pragma once
// The system facts the reader asks for, as a browser can give them, and its sound.
#include <string>

#include "platform/platform.h"

namespace qf::shell::web {

class WebSystem : public platform::System {
public:
  // The browser window's inner height stands for the screen's: the reader's window is
  // planned from it as the desktop's is from the screen. The version is the browser's.
  WebSystem(int viewportHeight, platform::VersionPair browser) : height_(viewportHeight), browser_(browser) {}

  // The wall clock in milliseconds, cut to 32 bits: a browser tells no time since the
  // system started, and chance is seeded from this at its first draw.
  uint32_t Milliseconds() override;
  int ScreenHeight() override { return height_; }
  // CSS pixels are 96 to the inch on every screen; the browser scales them to the device.
  int VerticalPixelsPerInch() override { return 96; }
  platform::VersionPair SystemVersion() override { return browser_; }

private:
  int height_;
  platform::VersionPair browser_;
};

// Plays a sound the site carries as a file (page/js/sound.js); any other name, the empty
// one included, plays nothing and stops what plays.
class WebSound : public platform::SoundPlayer {
public:
  void Play(std::string_view resourceName) override;
  void Stop() override;
};

}  // namespace qf::shell::web
