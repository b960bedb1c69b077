#pragma once
// The six bitmap buttons along the bottom of the main window. Return, Prev and Next change
// their bitmap and enabled state only when a page has been built.
#include <array>

#include "platform/platform.h"
#include "shell/ids.h"

namespace qf::shell {

inline constexpr int kToolbarHeight = 25;
// The page shows this much less than the client height at once.
inline constexpr int kPageHeightLoss = 43;

struct ToolbarButtonSpec {
  int id;
  const char* caption;  // never shown; the driver's name for the button
  const char* name;     // what a screen reader calls it
  int enabledBitmap;
  int disabledBitmap;  // 0: always enabled
};

inline constexpr std::array<ToolbarButtonSpec, 6> kToolbarButtons = {{
    {CmdInstructions, "?", "Help", 1112, 0},
    {CmdRestart, "Rstrt", "Restart", 1107, 0},
    {CmdInformation, "Info", "Information", 1108, 0},
    {CmdReturn, "Rtrn", "Return", 1109, 1113},
    {CmdPrev, "Prev", "Previous", 1110, 1114},
    {CmdNext, "Next", "Next", 1111, 1115},
}};

class ToolbarButtons {
public:
  explicit ToolbarButtons(platform::Toolbar& toolbar) : toolbar_(toolbar) {}

  // Each button a sixth of the client width, along its bottom edge, all enabled.
  void CreateToolbar(const platform::Rect& client);
  // Positions 0..4 at k x w, the last one takes what is left of the width.
  void LayoutToolbar(int width, int height);
  void UpdateToolbar(bool returnOn, bool nextOn, bool prevOn);
  // The buttons `other` created, for a reader that takes over its window.
  void Adopt(const ToolbarButtons& other) {
    buttons_ = other.buttons_;
    enabled_ = other.enabled_;
  }
  // Whether the button of that command can be pressed now (all can before the first page).
  bool Enabled(int command) const;

private:
  void Switch(int position, bool on);

  platform::Toolbar& toolbar_;
  std::array<platform::ControlHandle, kToolbarButtons.size()> buttons_{};
  std::array<bool, kToolbarButtons.size()> enabled_ = {true, true, true, true, true, true};
};

}  // namespace qf::shell
