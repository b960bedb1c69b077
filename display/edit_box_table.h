#pragma once
// The page's single-line edit boxes.
#include <cstdint>

#include "display/control_table.h"

namespace qf::display {

struct EditBoxRecord {
  int16_t width = 0;
  int16_t height = 0;
  int32_t y = 0;  // 32 bits for the same reason as a button's
  int32_t x = 0;
  int16_t length = 0;  // most characters the reader may type, and how many are read back
};

using EditBoxTable = ControlTable<EditBoxRecord, 100>;

}  // namespace qf::display
