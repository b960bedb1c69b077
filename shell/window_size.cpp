/*
 * Sizes the window and its page fonts from the screen height.
 */
#include "shell/window_size.h"

namespace qf::shell {

platform::Size MainWindowSize(int screenHeight) {
  // A 1000-pixel screen gives 920 high and 690 wide.
  int height = screenHeight * 92 / 100;
  if (height < 320) height = 320;
  return {height * 75 / 100, height};
}

float PageFontPoints(int screenHeight, float bookPoints) { return screenHeight < 600 ? 10.0f : bookPoints; }

int PageFontHeight(int pixelsPerInch, float points) {
  // 96 pixels per inch at 12 points gives -16.
  return -int(double(pixelsPerInch) * double(points) * (1.0 / 72.0) + 0.5);
}

}  // namespace qf::shell
