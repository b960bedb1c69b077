#pragma once
// How big the main window and its page fonts are, from the screen it opens on.
#include "platform/geometry.h"

namespace qf::shell {

// 92 % of the screen height, at least 320 pixels, and three quarters as wide.
platform::Size MainWindowSize(int screenHeight);
// Small screens get 10-point page fonts instead of the book's size.
float PageFontPoints(int screenHeight, float bookPoints);
// The page fonts' height as a font request: negative, the character height without
// internal leading, rounded from the points at that many pixels per inch.
int PageFontHeight(int pixelsPerInch, float points);

}  // namespace qf::shell
