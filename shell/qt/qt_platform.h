#pragma once
// Every part of the front-end contract, filled with Qt, in one object: made first, handed
// to the reader, then attached to it so the window's inputs reach it.
#include "platform/platform.h"
#include "shell/qt/bitmap_store.h"
#include "shell/qt/event_target.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_system.h"

namespace qf::shell::qt {

class QtPlatform {
public:
  QtPlatform() : window_(target_, bitmaps_) {}
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  // From now on the window's inputs reach `events`.
  void Attach(platform::WindowEvents& events) { target_.events = &events; }

  QtMainWindow& window() { return window_; }
  platform::Toolbar& toolbar() { return window_.toolbar(); }
  platform::Controls& controls() { return window_.controls(); }
  BitmapStore& bitmaps() { return bitmaps_; }
  platform::System& system() { return system_; }
  platform::SoundPlayer& sound() { return sound_; }

private:
  EventTarget target_;
  BitmapStore bitmaps_;
  QtMainWindow window_;
  QtSystem system_;
  SilentSoundPlayer sound_;
};

}  // namespace qf::shell::qt
