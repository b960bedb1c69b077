#pragma once
// The page's controls as real HTML controls over the page's canvas, made and kept by the
// page's script (page/js/controls.js): an <input> for an edit box, a <button> for the
// push, text and picture buttons (the last two drawn by the reader into a canvas inside
// them), a labelled checkbox for the check box. Each is focusable and named for a screen
// reader.
#include <string>

#include "platform/platform.h"

namespace qf::shell::web {

class WebControls : public platform::Controls {
public:
  platform::ControlHandle CreateEditBox(int id, const platform::Rect& at, int limit) override;
  platform::ControlHandle CreateButton(platform::ButtonStyle style, int id, const platform::Rect& at,
                                       std::string_view caption) override;
  // A picture button is named after its picture's role in the artwork list.
  void SetButtonPicture(platform::ControlHandle button, int resourceId) override;
  void DescribeControl(platform::ControlHandle control, std::string_view description) override;
  std::string_view LastFailure() override { return lastFailure_; }
  void MoveControl(platform::ControlHandle control, const platform::Rect& to) override;
  void ShowControl(platform::ControlHandle control, bool visible) override;
  void FocusControl(platform::ControlHandle control) override;
  void DestroyControl(platform::ControlHandle control) override;
  int ControlText(platform::ControlHandle control, std::span<char> buffer) override;
  void SetChecked(platform::ControlHandle control, bool checked) override;
  bool IsChecked(platform::ControlHandle control) override;

  // The kinds the page's script makes, by number.
  enum Kind { EditBox = 0, PushButton = 1, TextButton = 2, PictureButton = 3, CheckBox = 4 };

private:
  platform::ControlHandle Made(int handle);

  std::string lastFailure_;
};

}  // namespace qf::shell::web
