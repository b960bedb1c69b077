/*
 * Turns the reader's control requests into calls on the page's script, which makes and keeps the
 * controls and returns positive handles. A failure to make one leaves a null handle and a reason
 * that LastFailure reports. Calls on a null handle do nothing, and the edit box and picture
 * buttons are also given a name for screen readers once they are made.
 */
#include "shell/web/web_controls.h"

#include "resources/bitmap_catalog.h"
#include "shell/web/browser.h"

namespace qf::shell::web {
namespace {

int KindOf(platform::ButtonStyle style) {
  switch (style) {
    case platform::ButtonStyle::PushButton: return WebControls::PushButton;
    case platform::ButtonStyle::TextButton: return WebControls::TextButton;
    case platform::ButtonStyle::PictureButton: return WebControls::PictureButton;
    case platform::ButtonStyle::CheckBox: return WebControls::CheckBox;
  }
  // Reached only for a value outside the four styles; CreateButton refuses it.
  return -1;
}

}  // namespace

platform::ControlHandle WebControls::Made(int handle) {
  // Zero and negative handles from the page both become the null handle, so later calls on it are
  // skipped.
  if (handle <= 0) lastFailure_ = "the page could not make the control";
  return {handle > 0 ? handle : 0};
}

platform::ControlHandle WebControls::CreateEditBox(int id, const platform::Rect& at, int limit) {
  // A negative limit is refused before anything is made in the page.
  if (limit < 0) {
    lastFailure_ = "an edit box cannot take a negative number of characters";
    return {};
  }
  const platform::ControlHandle box =
      Made(qf_control_create(EditBox, id, at.left, at.top, at.right, at.bottom, "", 0, limit));
  // The page asks its question in the text before the box; the box itself takes the answer.
  constexpr std::string_view kName = "Answer";
  if (box) qf_control_name(box.value, kName.data(), int(kName.size()));
  return box;
}

platform::ControlHandle WebControls::CreateButton(platform::ButtonStyle style, int id, const platform::Rect& at,
                                                  std::string_view caption) {
  const int kind = KindOf(style);
  if (kind < 0) {
    lastFailure_ = "no such kind of button";
    return {};
  }
  return Made(qf_control_create(kind, id, at.left, at.top, at.right, at.bottom, caption.data(),
                                int(caption.size()), 0));
}

void WebControls::SetButtonPicture(platform::ControlHandle button, int resourceId) {
  if (!button) return;
  qf_control_picture(button.value, resourceId);
  // The catalog's name for the picture names the button; without one the button is still called
  // "picture" rather than left nameless.
  std::string_view name = resources::BitmapName(resourceId);
  if (name.empty()) name = "picture";
  qf_control_name(button.value, name.data(), int(name.size()));
}

void WebControls::DescribeControl(platform::ControlHandle control, std::string_view description) {
  if (control) qf_control_describe(control.value, description.data(), int(description.size()));
}

void WebControls::MoveControl(platform::ControlHandle control, const platform::Rect& to) {
  if (control) qf_control_move(control.value, to.left, to.top, to.right, to.bottom);
}

void WebControls::ShowControl(platform::ControlHandle control, bool visible) {
  if (control) qf_control_show(control.value, visible ? 1 : 0);
}

void WebControls::FocusControl(platform::ControlHandle control) {
  if (control) qf_control_focus(control.value);
}

void WebControls::DestroyControl(platform::ControlHandle control) {
  if (control) qf_control_destroy(control.value);
}

int WebControls::ControlText(platform::ControlHandle control, std::span<char> buffer) {
  // The buffer is emptied first, so a null control reads as an empty text; the count returned is
  // the page's.
  if (buffer.empty()) return 0;
  buffer[0] = '\0';
  if (!control) return 0;
  return qf_control_text(control.value, buffer.data(), int(buffer.size()));
}

void WebControls::SetChecked(platform::ControlHandle control, bool checked) {
  if (control) qf_control_set_checked(control.value, checked ? 1 : 0);
}

bool WebControls::IsChecked(platform::ControlHandle control) {
  return control && qf_control_checked(control.value) != 0;
}

}  // namespace qf::shell::web
