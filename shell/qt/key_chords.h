#pragma once
// The reader's shortcuts (shell/toolbar_keys.h) as Qt's key sequences.
#include <QKeySequence>

#include "platform/platform.h"

namespace qf::shell::qt {

// Empty for a chord of a key Qt has no code for here.
QKeySequence SequenceOf(const platform::KeyChord& chord);

}  // namespace qf::shell::qt
