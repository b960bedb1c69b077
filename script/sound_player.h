#pragma once
// Sound playback as the markup asks for it. Playing a name the program carries no sound
// for (the empty name included) plays nothing and stops whatever is still playing.
#include <string_view>

namespace qf::script {

class SoundPlayer {
public:
  virtual ~SoundPlayer() = default;
  virtual void Play(std::string_view resourceName) = 0;  // asynchronous
  virtual void Stop() = 0;
};

}  // namespace qf::script
