#pragma once
// Where the window's inputs go. The platform parts are made before the reader that
// receives their inputs, so they share this one pointer, set when the reader exists; an
// input that arrives before then, or after the window has gone, reaches nobody.
#include "platform/platform.h"

namespace qf::shell::qt {

struct EventTarget {
  platform::WindowEvents* events = nullptr;
};

// Qt's key codes for the keys the reader acts on; every other key is Other.
platform::Key ReaderKey(int qtKey);

}  // namespace qf::shell::qt
