#include "shell/web/web_canvas.h"

#include <cmath>

#include "shell/web/browser.h"

namespace qf::shell::web {

platform::Size WebCanvas::TextExtent(std::string_view text) {
  const int font = int(font_);
  const std::string_view last = last_.text;
  const bool extendsLast = !last.empty() && last.back() == ' ' && text.size() > last.size() &&
                           text.starts_with(last) && last_.font == font_;
  const std::string_view rest = extendsLast ? text.substr(last.size()) : text;
  const double width = (extendsLast ? last_.width : 0) + qf_text_width(font, rest.data(), int(rest.size()));
  last_.font = font_;
  last_.text.assign(text);
  last_.width = width;
  return {int(std::lround(width)), qf_line_height(font)};
}

void WebCanvas::DrawTextLine(const platform::Rect& band, std::string_view text,
                             platform::HorizontalAlign horizontal, platform::VerticalAlign vertical) {
  if (!draws() || text.empty()) return;
  qf_draw_text(target_, int(font_), band.left, band.top, band.right, band.bottom, text.data(), int(text.size()),
               int(horizontal), int(vertical));
}

void WebCanvas::InvertRect(const platform::Rect& area) {
  if (draws()) qf_invert(target_, area.left, area.top, area.right, area.bottom);
}

// A bitmap handle is its resource id (web_bitmaps.h).
void WebCanvas::DrawBitmap(platform::BitmapHandle bitmap, platform::Point at) {
  if (draws() && bitmap) qf_draw_bitmap(target_, bitmap.value, at.x, at.y);
}

void WebCanvas::ErasePage() {
  if (draws()) qf_erase(target_);
}

}  // namespace qf::shell::web
