#pragma once
// The parts of the front end the reader uses, handed on as one bundle.
#include "platform/platform.h"

namespace qf::shell {

struct PlatformParts {
  platform::MainWindow& window;
  platform::Toolbar& toolbar;
  platform::Controls& controls;
  platform::Bitmaps& bitmaps;
  platform::System& system;
  platform::SoundPlayer& sound;
};

}  // namespace qf::shell
