/*
 * Reads the browser's clock and plays sound through the page's script.
 */
#include "shell/web/web_system.h"

#include <cmath>

#include "shell/web/browser.h"

namespace qf::shell::web {

// Wraps at 2^32: 4294967301 ms reads 5.
uint32_t WebSystem::Milliseconds() { return uint32_t(std::fmod(qf_clock_ms(), 4294967296.0)); }

void WebSound::Play(std::string_view resourceName) { qf_sound_play(resourceName.data(), int(resourceName.size())); }

void WebSound::Stop() { qf_sound_stop(); }

}  // namespace qf::shell::web
