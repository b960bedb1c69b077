#include "shell/qt/ink_rows.h"

#include <algorithm>

namespace qf::shell::qt {

void InkRows::Clear(int height) {
  all_ = height > kMostRows;
  height_ = std::clamp(height, 0, kMostRows);
  std::fill_n(spans_.begin(), height_, Span{});
}

void InkRows::Add(const QRect& area) {
  if (all_ || area.isEmpty()) return;
  if (area.bottom() >= height_ && height_ == kMostRows) all_ = true;
  const int left = std::clamp(area.left(), -32000, 32000), right = std::clamp(area.right() + 1, -32000, 32000);
  for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), height_ - 1); ++y) {
    Span& span = spans_[size_t(y)];
    if (span.left >= span.right) {
      span = {int16_t(left), int16_t(right)};
    } else {
      span.left = int16_t(std::min<int>(span.left, left));
      span.right = int16_t(std::max<int>(span.right, right));
    }
  }
}

void InkRows::Add(const InkRows& other) {
  if (all_ || other.all_ || other.height_ != height_) {
    all_ = true;
    return;
  }
  for (int y = 0; y < height_; ++y) {
    const Span& span = other.spans_[size_t(y)];
    if (span.left < span.right) Add(QRect(span.left, y, span.right - span.left, 1));
  }
}

void InkRows::CopyFrom(const InkRows& other) {
  height_ = other.height_;
  all_ = other.all_;
  std::copy_n(other.spans_.begin(), height_, spans_.begin());
}

void InkRows::Whiten(QPainter& painter, const QRect& page) const {
  if (all_ || page.bottom() >= height_) {
    painter.fillRect(page, Qt::white);
    return;
  }
  int y = std::max(page.top(), 0);
  const int end = page.bottom() + 1;
  while (y < end) {
    const Span span = spans_[size_t(y)];
    int next = y + 1;
    while (next < end && spans_[size_t(next)].left == span.left && spans_[size_t(next)].right == span.right) ++next;
    if (span.left < span.right)
      painter.fillRect(QRect(span.left, y, span.right - span.left, next - y) & page, Qt::white);
    y = next;
  }
}

}  // namespace qf::shell::qt
