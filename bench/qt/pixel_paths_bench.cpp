// The Qt front end's hand-vectorised paths, each against the plain loop it stands in for,
// on the sizes a page turn gives them in the window the reader plans on a 1920 x 1080
// screen (a page 744 pixels wide and 950 rows tall): the rows a page's drawing inked
// (forty lines of text and five pictures), and the title's band inverted. Each stays only
// while its row beats the plain loop's in the same run (bench/run.sh prints the pairs).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "shell/qt/device_pixels.h"
#include "shell/qt/ink_rows.h"

namespace qf::bench {
namespace {

constexpr int kPageWidth = 744, kPageRows = 950, kTitleRows = 31;

struct Span {
  int top, end, left, right;
};

// Where a page of text with pictures draws: forty lines, five pictures between them.
std::vector<Span> PageSpans() {
  std::vector<Span> spans;
  int y = 40;
  for (int line = 0; line < 40 && y < kPageRows; ++line) {
    spans.push_back({y, y + 22, 24, 24 + 300 + line * 97 % 396});
    y += 23;
    if (line % 8 == 7) {
      spans.push_back({y, y + 100, 200, 480});
      y += 101;
    }
  }
  return spans;
}

template <void (*widen)(int16_t*, int16_t*, int, int, int16_t, int16_t)>
void WidenRows(benchmark::State& state) {
  const std::vector<Span> spans = PageSpans();
  std::array<int16_t, 4096> lefts, rights;
  int64_t rows = 0;
  for (auto _ : state) {
    lefts.fill(0x7F7F);
    rights.fill(int16_t(0x8080));
    for (const Span& s : spans) widen(lefts.data(), rights.data(), s.top, s.end, int16_t(s.left), int16_t(s.right));
    benchmark::DoNotOptimize(lefts.data());
    benchmark::DoNotOptimize(rights.data());
    for (const Span& s : spans) rows += s.end - s.top;
  }
  state.SetItemsProcessed(rows);
}

template <void (*flip)(quint32*, int)>
void FlipTitleBand(benchmark::State& state) {
  std::vector<quint32> band(size_t(kPageWidth) * kTitleRows, 0xFF336699u);
  for (auto _ : state) {
    for (int y = 0; y < kTitleRows; ++y) flip(band.data() + size_t(y) * kPageWidth, kPageWidth);
    benchmark::DoNotOptimize(band.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(band.size()));
}

#if defined(__SSE2__)
BENCHMARK(WidenRows<shell::qt::WidenRowsSse2>)->Name("fast_path/widen_rows_sse2");
BENCHMARK(FlipTitleBand<shell::qt::FlipColoursSse2>)->Name("fast_path/flip_colours_sse2");
#endif
BENCHMARK(WidenRows<shell::qt::WidenRowsPlain>)->Name("fast_path/widen_rows_plain");
BENCHMARK(FlipTitleBand<shell::qt::FlipColoursPlain>)->Name("fast_path/flip_colours_plain");

}  // namespace
}  // namespace qf::bench
