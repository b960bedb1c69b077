/*
 * Creates, lays out and switches the six toolbar buttons that kToolbarButtons describes, keeping
 * one handle and one enabled flag per position in that table's order. CreateToolbar must run
 * first; LayoutToolbar and Switch skip any position whose handle is empty, so a button that could
 * not be made is never moved or set.
 */
#include "shell/toolbar.h"

#include "shell/toolbar_keys.h"

namespace qf::shell {
namespace {

// Indices into kToolbarButtons, which must keep Return, Prev and Next at 3, 4 and 5.
constexpr int kReturnPosition = 3, kPrevPosition = 4, kNextPosition = 5;

}  // namespace

void ToolbarButtons::CreateToolbar(const platform::Rect& client) {
  const int w = client.width() / 6;
  const int top = client.bottom - kToolbarHeight;
  for (size_t k = 0; k < kToolbarButtons.size(); ++k) {
    const ToolbarButtonSpec& button = kToolbarButtons[k];
    const int left = client.left + int(k) * w;
    buttons_[k] = toolbar_.CreateToolbarButton(button.id, button.name, button.enabledBitmap,
                                               {left, top, left + w, top + kToolbarHeight});
    if (buttons_[k]) toolbar_.SetToolbarButtonKeys(buttons_[k], KeysOf(button.id));
  }
}

void ToolbarButtons::LayoutToolbar(int width, int height) {
  const int w = width / 6;
  const int top = height - kToolbarHeight;
  for (size_t k = 0; k < buttons_.size(); ++k) {
    if (!buttons_[k]) continue;
    const int left = int(k) * w;
    // The last button absorbs the remainder of the division: with width 100, w is 16, so five
    // buttons end at 80 and the last spans 80 to 100.
    const int right = k + 1 == buttons_.size() ? width : left + w;
    toolbar_.MoveToolbarButton(buttons_[k], {left, top, right, top + kToolbarHeight});
  }
}

void ToolbarButtons::UpdateToolbar(bool returnOn, bool nextOn, bool prevOn) {
  Switch(kReturnPosition, returnOn);
  Switch(kNextPosition, nextOn);
  Switch(kPrevPosition, prevOn);
}

bool ToolbarButtons::Enabled(int command) const {
  for (size_t k = 0; k < kToolbarButtons.size(); ++k)
    if (kToolbarButtons[k].id == command) return enabled_[k];
  return false;
}

void ToolbarButtons::Switch(int position, bool on) {
  const ToolbarButtonSpec& button = kToolbarButtons[size_t(position)];
  // The flag is kept even without a handle, so Enabled reports the state the page asked for.
  enabled_[size_t(position)] = on;
  if (buttons_[size_t(position)])
    toolbar_.SetToolbarButton(buttons_[size_t(position)], on ? button.enabledBitmap : button.disabledBitmap, on);
}

}  // namespace qf::shell
