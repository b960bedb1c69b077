#pragma once
// What the page build asks of the page's controls when markup makes a hotword.
// Each call creates the control, appends it to the display list and returns its id
// (5000 + row for buttons, 4000 + row for edit boxes), or 0 when the page has no room
// for another. A control whose window could not be made keeps its row and its id.
#include <string_view>

namespace qf::display {

class HotwordControls {
public:
  virtual ~HotwordControls() = default;
  virtual int AddHotwordButton(std::string_view caption) = 0;
  virtual int AddHotwordPictureButton(int pictureNumber) = 0;
  virtual int AddEditBox(int chars) = 0;
};

}  // namespace qf::display
