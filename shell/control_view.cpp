/*
 * Finds a control's rectangle by its handle, buttons first, then edit boxes, and the scroll
 * position that shows it whole.
 */
#include "shell/control_view.h"

#include <algorithm>

namespace qf::shell {

std::optional<platform::Rect> PlaceOfControl(const display::ControlTables& tables, platform::ControlHandle control) {
  if (!control) return std::nullopt;
  for (int row = 0; row < tables.buttons.count(); ++row) {
    if (tables.buttons.Window(row) != control) continue;
    const display::ButtonRecord& r = *tables.buttons.Row(row);
    return platform::Rect{r.x, r.y, r.x + r.width, r.y + r.height};
  }
  for (int row = 0; row < tables.editBoxes.count(); ++row) {
    if (tables.editBoxes.Window(row) != control) continue;
    const display::EditBoxRecord& r = *tables.editBoxes.Row(row);
    return platform::Rect{r.x, r.y, r.x + r.width, r.y + r.height};
  }
  return std::nullopt;
}

// The layout shows a control only while its bottom edge stays above the toolbar.
int PositionShowing(const platform::Rect& place, const platform::Rect& area, int position) {
  if (place.top < area.top) return position - (area.top - place.top);
  if (place.bottom < area.bottom) return position;
  // With area 0 to 400, a control from 350 to 450 at position 100 gives down 51 and position 151;
  // the cap keeps a tall control's top in view.
  const int down = place.bottom - area.bottom + 1;
  return position + std::min(down, place.top - area.top);
}

}  // namespace qf::shell
