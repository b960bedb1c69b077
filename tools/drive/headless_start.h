#pragma once
// Start-up on the headless platform, as a front end does it: the state file, the window
// the reader plans, its creation and first size message, and the first paint.
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "shell/reader.h"

namespace qf::drive {

// False when the state file cannot be opened (another copy holds it); nothing is opened.
bool StartHeadless(shell::Reader& reader, platform::HeadlessPlatform& headless, platform::StateFile& file);

}  // namespace qf::drive
