// Book data on the page-build path: assembling a paragraph, reading and writing variables.
#include <benchmark/benchmark.h>

#include "book/glimmerdeep/embedded_book.h"
#include "book/paragraph_text.h"
#include "book/reading.h"
#include "book/variables.h"

namespace {

using namespace qf::book;

// Drops every report, so the timing covers paragraph assembly and not message output.
class Silent : public Reporter {
public:
  void Report(std::string_view) override {}
};

std::unique_ptr<Book> LoadGlimmerdeep() { return Book::FromFile(EmbeddedBookFile(), nullptr); }

void BM_AssembleLongestParagraph(benchmark::State& state) {
  auto book = LoadGlimmerdeep();
  // Paragraph 2 is assembled if no paragraph from 1 to 250 has more than zero words. Entries with
  // chunk -1 are skipped. Because the comparison is strict, the first paragraph wins a tie.
  int longest = 2, words = 0;
  for (int p = 1; p <= 250; ++p) {
    ParagraphEntry e = book->paragraphs().Entry(p);
    if (e.chunk != -1 && e.end - e.first > words) words = e.end - e.first, longest = p;
  }
  ParagraphTextBuffer buffer;
  Silent silent;
  for (auto _ : state) {
    AssembleParagraphText(*book, longest, buffer, silent);
    benchmark::DoNotOptimize(buffer.c_str());
  }
  // Each iteration assembles the same paragraph, so the final buffer length equals every
  // iteration's length.
  state.SetBytesProcessed(int64_t(state.iterations()) * buffer.length());
  state.SetLabel("paragraph " + std::to_string(longest));
}
BENCHMARK(BM_AssembleLongestParagraph);

void BM_ClampAndStoreEveryVariable(benchmark::State& state) {
  auto book = LoadGlimmerdeep();
  Reading reading(*book);
  // Variable 143's value feeds back into x, so each iteration stores values that depend on the
  // previous one.
  int x = 0;
  for (auto _ : state) {
    for (int v = 0; v < book->variableCount(); ++v)
      StoreVariableValue(reading, v, ClampVariableValue(*book, v, x + v));
    x = VariableValue(reading, 143);
    benchmark::DoNotOptimize(x);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * book->variableCount());
}
BENCHMARK(BM_ClampAndStoreEveryVariable);

}  // namespace
