#pragma once
// Loading the reading at start and saving it at exit.
#include "book/reading.h"
#include "platform/platform.h"

namespace qf::book {

inline constexpr int16_t kOpeningParagraph = 2;

// Opens the state file for the whole run and takes the reading from it. Returns false
// when the file cannot be opened (another copy holds it); nothing is changed then.
bool LoadState(Reading& reading, platform::StateFile& file);

// Writes the reading back at the start of the file and closes it. Returns false when
// the block could not be written.
bool SaveState(Reading& reading, platform::StateFile& file);
// The same, leaving the file open, so that a failed save can be tried again.
bool WriteState(Reading& reading, platform::StateFile& file);

}  // namespace qf::book
