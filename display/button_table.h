#pragma once
// The page's buttons: text buttons, picture buttons and the sound page's check box.
#include <array>
#include <cstdint>

#include "display/control_table.h"
#include "platform/platform.h"

namespace qf::display {

inline constexpr int kCaptionSize = 200;  // 199 characters and a NUL

struct ButtonRecord {
  int16_t width = 0;
  int16_t height = 0;
  // Where the control now stands. y is kept in 32 bits: on a page taller than 32,767
  // pixels a 16-bit copy would never match the layout's y again, and every paint would
  // move the control and ask for yet another paint.
  int32_t y = 0;
  int32_t x = 0;
  int16_t length = 0;  // characters of the caption; 0 for a picture button
  uint8_t bold = 0;    // the caption is drawn in the bold page font
  platform::BitmapHandle bitmap;  // a picture button's picture, owned by the row
  std::array<char, kCaptionSize> caption{};
};

using ButtonTable = ControlTable<ButtonRecord, 100>;

}  // namespace qf::display
