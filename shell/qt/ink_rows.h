#pragma once
// What may not be white on a page, row by row: for each pixel row, the span drawn on
// since it was last whitened. Whitening a page over the last one then costs the pixels
// that one drew rather than the whole page. Fixed size: a page taller than it holds is
// whitened whole.
#include <QPainter>
#include <QRect>
#include <array>
#include <cstdint>

namespace qf::shell::qt {

// Rows `top` to before `end` widened to take [left, right): a minimum and a maximum per
// row, the plain loop, or eight rows at a time with SSE2. bench/qt/pixel_paths_bench.cpp
// times the two; InkRows takes the faster.
void WidenRowsPlain(int16_t* lefts, int16_t* rights, int top, int end, int16_t left, int16_t right);
#if defined(__SSE2__)
void WidenRowsSse2(int16_t* lefts, int16_t* rights, int top, int end, int16_t left, int16_t right);
#endif

class InkRows {
public:
  // The tallest page kept row by row; a taller one is whitened whole.
  static constexpr int kMostRows = 4096;

  // Nothing drawn on a page `height` rows tall.
  void Clear(int height);
  void Add(const QRect& area);
  void Add(const InkRows& other);
  // Takes `other`'s rows (only as many as it keeps).
  void CopyFrom(const InkRows& other);
  // Whitens every span inside `page`, a run of rows with one span in one fill.
  void Whiten(QPainter& painter, const QRect& page) const;

private:
  // Each row's span, from lefts_[y] to before rights_[y]; empty unless left < right. An
  // empty row holds a left past any span's right and a right before any span's left
  // (spans are kept within +-32000), so that adding to any row is a plain minimum and
  // maximum, done many rows at a time; each is a byte repeated (0x7F7F, 0x8080), so that
  // a page's rows are emptied by a memset.
  static constexpr uint8_t kNoLeftByte = 0x7F, kNoRightByte = 0x80;
  std::array<int16_t, kMostRows> lefts_{}, rights_{};
  int height_ = 0;
  bool all_ = true;
};

}  // namespace qf::shell::qt
