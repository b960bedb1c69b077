/*
 * Records, for each pixel row of a page, the horizontal span drawn on since the page was last
 * whitened, so that Whiten fills only those spans. Clear sets the height and empties the rows, and
 * Add widens rows by a rectangle or by another record. all_ means the rows are given up and the
 * whole page is whitened; it starts true, so a record that was never cleared whitens everything.
 */
#include "shell/qt/ink_rows.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qf::shell::qt {

void WidenRowsPlain(int16_t* lefts, int16_t* rights, int top, int end, int16_t left, int16_t right) {
  for (int y = top; y < end; ++y) {
    lefts[y] = std::min(lefts[y], left);
    rights[y] = std::max(rights[y], right);
  }
}

#if defined(__SSE2__)
// Eight rows at a time: a line of text is some thirty, a picture a hundred.
void WidenRowsSse2(int16_t* lefts, int16_t* rights, int top, int end, int16_t left, int16_t right) {
  const __m128i eightLefts = _mm_set1_epi16(left), eightRights = _mm_set1_epi16(right);
  int y = top;
  // Unaligned loads and stores, since lefts + y need not sit on 16 bytes; the last seven or fewer
  // rows go through the plain loop.
  for (; y + 8 <= end; y += 8) {
    auto* l = reinterpret_cast<__m128i*>(lefts + y);
    auto* r = reinterpret_cast<__m128i*>(rights + y);
    _mm_storeu_si128(l, _mm_min_epi16(_mm_loadu_si128(l), eightLefts));
    _mm_storeu_si128(r, _mm_max_epi16(_mm_loadu_si128(r), eightRights));
  }
  WidenRowsPlain(lefts, rights, y, end, left, right);
}
#endif

void InkRows::Clear(int height) {
  // A height of 5000 sets all_, and height_ becomes 4096, so the memsets stay inside the arrays.
  all_ = height > kMostRows;
  height_ = std::clamp(height, 0, kMostRows);
  std::memset(lefts_.data(), kNoLeftByte, size_t(height_) * sizeof(int16_t));
  std::memset(rights_.data(), kNoRightByte, size_t(height_) * sizeof(int16_t));
}

void InkRows::Add(const QRect& area) {
  if (all_ || area.isEmpty()) return;
  // Ink below the last kept row cannot be recorded, so the page falls back to being whitened
  // whole.
  if (area.bottom() >= height_ && height_ == kMostRows) all_ = true;
  const auto left = int16_t(std::clamp(area.left(), -32000, 32000));
  // Right is exclusive: QRect(10, 0, 5, 1) gives [10, 15). The clamp keeps spans inside the empty
  // row's sentinels.
  const auto right = int16_t(std::clamp(area.right() + 1, -32000, 32000));
  if (left >= right) return;
  // Rows off the top or past height_ are dropped; when top >= end, nothing is widened.
  const int top = std::max(area.top(), 0), end = std::min(area.bottom() + 1, height_);
#if defined(__SSE2__)
  WidenRowsSse2(lefts_.data(), rights_.data(), top, end, left, right);
#else
  WidenRowsPlain(lefts_.data(), rights_.data(), top, end, left, right);
#endif
}

void InkRows::Add(const InkRows& other) {
  // Records of different heights cannot be merged row by row.
  if (all_ || other.all_ || other.height_ != height_) {
    all_ = true;
    return;
  }
  for (int y = 0; y < height_; ++y) {
    lefts_[size_t(y)] = std::min(lefts_[size_t(y)], other.lefts_[size_t(y)]);
    rights_[size_t(y)] = std::max(rights_[size_t(y)], other.rights_[size_t(y)]);
  }
}

void InkRows::CopyFrom(const InkRows& other) {
  height_ = other.height_;
  all_ = other.all_;
  std::copy_n(other.lefts_.begin(), height_, lefts_.begin());
  std::copy_n(other.rights_.begin(), height_, rights_.begin());
}

void InkRows::Whiten(QPainter& painter, const QRect& page) const {
  if (all_ || page.bottom() >= height_) {
    painter.fillRect(page, Qt::white);
    return;
  }
  int y = std::max(page.top(), 0);
  const int end = page.bottom() + 1;
  while (y < end) {
    const int left = lefts_[size_t(y)], right = rights_[size_t(y)];
    int next = y + 1;
    while (next < end && lefts_[size_t(next)] == left && rights_[size_t(next)] == right) ++next;
    if (left < right) painter.fillRect(QRect(left, y, right - left, next - y) & page, Qt::white);
    y = next;
  }
}

}  // namespace qf::shell::qt
