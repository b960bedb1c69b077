#pragma once
// The page's hotword records, as the script fills and runs them.
#include "display/hotword_table.h"

namespace qf::script {

using display::AnswerText;
using display::Hotword;
using display::HotwordTable;

}  // namespace qf::script
