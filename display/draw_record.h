#pragma once
// What a pass that only places would have drawn, kept so that the pass after it, which
// would lay the same page out the same way, can draw it from here instead of measuring
// every line again. Fixed-size: a page that does not fit is laid out again instead.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace qf::display {

class DrawRecord {
public:
  static constexpr int kMostDraws = 1024;
  static constexpr int kTextBytes = 8192;  // more than a page buffer holds

  void Clear();
  // Each false, and the record spoilt, when it has no room left.
  void Text(const platform::Rect& band, std::string_view text, platform::PageFont font,
            platform::HorizontalAlign horizontal, platform::VerticalAlign vertical);
  void Invert(const platform::Rect& area);
  void Bitmap(int resourceId, platform::Point at);
  void Show(platform::ControlHandle control, bool visible);
  void Focus(platform::ControlHandle control);

  // Whether everything of the pass was kept.
  bool whole() const { return whole_; }
  // The same calls, in order, as the pass that draws would make them.
  void Replay(platform::Canvas& canvas, platform::Bitmaps& bitmaps, platform::Controls& controls) const;

private:
  enum class Kind : uint8_t { Text, Invert, Bitmap, Show, Focus };
  struct Draw {
    Kind kind = Kind::Text;
    uint8_t font = 0;
    uint8_t horizontal = 0;
    uint8_t vertical = 0;
    platform::Rect rect;  // Bitmap: the top-left corner only
    int32_t value = 0;    // Text: where its characters start; Bitmap: resource id; controls: handle
    int32_t length = 0;   // Text: characters; Show: visible
  };
  Draw* Next();

  std::array<Draw, kMostDraws> draws_{};
  std::array<char, kTextBytes> text_{};
  int count_ = 0;
  int textUsed_ = 0;
  bool whole_ = true;
};

}  // namespace qf::display
