#pragma once
// A Canvas drawn by the page's script: the page's own canvas element, an owner-drawn
// button's, or none (measuring only). Texts are measured by the browser in the carried
// Open Sans; each width is asked once and kept (text_widths.h).
#include <string>

#include "platform/platform.h"
#include "shell/web/text_widths.h"

namespace qf::shell::web {

// Drawing targets besides the owner-drawn buttons, whose handles are positive.
inline constexpr int kPageTarget = 0;
inline constexpr int kMeasureTarget = -1;

class WebCanvas : public platform::Canvas {
public:
  // `target`: kPageTarget, kMeasureTarget or an owner-drawn button's handle. `shown` is
  // the band the target shows, 0 to that many pixels down: what lies wholly outside it is
  // not drawn (a page longer than the window); 0 for no limit.
  WebCanvas(TextWidths& widths, int target, int shown = 0) : widths_(widths), target_(target), shown_(shown) {}

  void SelectFont(platform::PageFont font) override { font_ = font; }
  platform::Size TextExtent(std::string_view text) override;
  void DrawTextLine(const platform::Rect& band, std::string_view text, platform::HorizontalAlign horizontal,
                    platform::VerticalAlign vertical) override;
  void InvertRect(const platform::Rect& area) override;
  void DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) override;
  void ErasePage() override;

  // The page fonts changed size: widths measured before no longer hold.
  void Forget() {
    last_.text.clear();
    widths_.Forget();
  }

private:
  bool draws() const { return target_ != kMeasureTarget; }
  // The line's width as the layout measured it: the widths of its words, each with the
  // blank after it.
  double LineWidth(std::string_view text);
  bool Shows(int top, int bottom) const { return draws() && (shown_ <= 0 || (bottom > 0 && top < shown_)); }

  TextWidths& widths_;
  int target_;
  int shown_;
  platform::PageFont font_ = platform::PageFont::Window;
  // The layout measures the prefixes of one text that end after each of its blanks, one
  // after the other: each is measured as the one before plus the words that follow, so a
  // line costs one measure per word rather than one per prefix. Exact while no pair of
  // characters kerns across a blank, as none does in the page faces.
  struct Measured {
    platform::PageFont font = platform::PageFont::Window;
    std::string text;
    double width = 0;
  } last_;
};

}  // namespace qf::shell::web
