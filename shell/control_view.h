#pragma once
// Where a page control stands, and where the page must scroll for it to be seen whole:
// the keyboard may move to a control below the toolbar, which the layout hides, or one
// scrolled off the top.
#include <optional>

#include "display/control_tables.h"
#include "platform/platform.h"

namespace qf::shell {

// The control's rectangle as it stands now (client coordinates); nothing for a handle
// that is no control of the page.
std::optional<platform::Rect> PlaceOfControl(const display::ControlTables& tables, platform::ControlHandle control);

// The scroll position at which `place`, standing where it does at scroll position
// `position`, lies wholly within `area` (the page between its top and the toolbar),
// moved as little as it can be; its top is kept in view before its bottom. `position`
// itself when it is in view.
int PositionShowing(const platform::Rect& place, const platform::Rect& area, int position);

}  // namespace qf::shell
