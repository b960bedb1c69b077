#pragma once
#include "display/button_table.h"
#include "display/edit_box_table.h"

namespace qf::display {

// Both control tables of a page, shared by the code that makes the controls and the
// layout that places them.
struct ControlTables {
  ButtonTable buttons;
  EditBoxTable editBoxes;
};

}  // namespace qf::display
