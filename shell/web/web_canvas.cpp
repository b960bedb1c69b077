/*
 * Draws and measures for the page's script through browser calls, skipping what falls wholly
 * outside the band the target shows, and reusing the last measured text when a longer one extends
 * it.
 */
#include "shell/web/web_canvas.h"

#include <cmath>

#include "resources/bitmap_catalog.h"
#include "shell/web/browser.h"

namespace qf::shell::web {

platform::Size WebCanvas::TextExtent(std::string_view text) {
  const std::string_view last = last_.text;
  // Reuse applies only when the last text ended on a blank, this one is longer and begins with it,
  // and the font is the same: after "the " at width w, "the cat " costs only Width("cat ") added
  // to w.
  const bool extendsLast = !last.empty() && last.back() == ' ' && text.size() > last.size() &&
                           text.starts_with(last) && last_.font == font_;
  const std::string_view rest = extendsLast ? text.substr(last.size()) : text;
  const double width = (extendsLast ? last_.width : 0) + widths_.Width(font_, rest);
  last_.font = font_;
  last_.text.assign(text);
  last_.width = width;
  return {int(std::lround(width)), widths_.LineHeight(font_)};
}

void WebCanvas::DrawTextLine(const platform::Rect& band, std::string_view text,
                             platform::HorizontalAlign horizontal, platform::VerticalAlign vertical) {
  // The page gets the width summed word by word, as the layout measured the line.
  if (text.empty() || !Shows(band.top, band.bottom)) return;
  qf_draw_text(target_, int(font_), band.left, band.top, band.right, band.bottom, text.data(), int(text.size()),
               LineWidth(text), int(horizontal), int(vertical));
}

double WebCanvas::LineWidth(std::string_view text) {
  double width = 0;
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    const size_t end = blank == std::string_view::npos ? text.size() : blank + 1;
    width += widths_.Width(font_, text.substr(0, end));
    text.remove_prefix(end);
  }
  return width;
}

void WebCanvas::InvertRect(const platform::Rect& area) {
  if (Shows(area.top, area.bottom)) qf_invert(target_, area.left, area.top, area.right, area.bottom);
}

// A bitmap handle is its resource id (web_bitmaps.h).
void WebCanvas::DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) {
  if (!bitmap || !draws()) return;
  // A limited band needs the picture's height; a picture with no catalog size is skipped.
  if (shown_ > 0) {
    const auto size = resources::BitmapSize(bitmap.value);
    if (!size || !Shows(at.y, at.y + size->second)) return;
  }
  qf_draw_bitmap(target_, bitmap.value, at.x, at.y);
}

void WebCanvas::ErasePage() {
  if (draws()) qf_erase(target_);
}

}  // namespace qf::shell::web
