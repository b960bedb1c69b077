// The engine's page build over the whole embedded book, against the floor: a plain loop
// that looks at every byte of the same texts once. One iteration of each is one sweep over
// every paragraph; both report the bytes of paragraph text they went through.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "book/glimmerdeep/embedded_book.h"
#include "tests/support/book_pages.h"

namespace {

using namespace qf;

// The headless platform's metrics and controls, without its record of every draw call and
// loaded bitmap: that record is there for tests to read, and the reader's own platform
// keeps none.
class QuietHeadless : public platform::HeadlessPlatform {
public:
  void DrawTextLine(const platform::Rect&, std::string_view, platform::HorizontalAlign,
                    platform::VerticalAlign) override {}
  void InvertRect(const platform::Rect&) override {}
  void DrawBitmap(platform::BitmapHandle, platform::Point) override {}
  platform::BitmapHandle LoadBitmap(int resourceId) override {
    return BitmapSize(resourceId) ? platform::BitmapHandle{resourceId} : platform::BitmapHandle{};
  }
  void FreeBitmap(platform::BitmapHandle) override {}
};

const book::Book& Glimmerdeep() {
  static const std::unique_ptr<book::Book> book = book::Book::FromFile(book::EmbeddedBookFile(), nullptr);
  return *book;
}

std::vector<int> ExistingParagraphs() {
  std::vector<int> paragraphs;
  for (int p = 1; p <= 250; ++p)
    if (Glimmerdeep().paragraphs().Exists(p)) paragraphs.push_back(p);
  return paragraphs;
}

// Every paragraph's text as its page build assembles it.
std::vector<std::string> AssembledTexts() {
  QuietHeadless platform;
  test::BookPages pages(Glimmerdeep(), platform);
  std::vector<std::string> texts;
  for (int p : ExistingParagraphs()) {
    pages.Build(p);
    texts.emplace_back(pages.text());
  }
  return texts;
}

int64_t TotalBytes(const std::vector<std::string>& texts) {
  int64_t bytes = 0;
  for (const std::string& text : texts) bytes += int64_t(text.size());
  return bytes;
}

void EnginePageBuild(benchmark::State& state) {
  const std::vector<int> paragraphs = ExistingParagraphs();
  const int64_t bytes = TotalBytes(AssembledTexts());
  QuietHeadless platform;
  test::BookPages pages(Glimmerdeep(), platform);
  for (auto _ : state) {
    for (int p : paragraphs) benchmark::DoNotOptimize(pages.Build(p));
    // The headless platform keeps a record of every control it ever made.
    state.PauseTiming();
    pages.Clear();
    platform.controls.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["pages"] = double(paragraphs.size());
}

// Where the engine's time goes: the text assembled alone, then assembled and scanned
// with its commands run, without the layout.
void EngineAssembleOnly(benchmark::State& state) {
  const std::vector<int> paragraphs = ExistingParagraphs();
  book::ParagraphTextBuffer text;
  struct : book::Reporter {
    void Report(std::string_view) override {}
  } silent;
  int64_t bytes = 0;
  for (auto _ : state) {
    for (int p : paragraphs) {
      book::AssembleParagraphText(Glimmerdeep(), p, text, silent);
      bytes += text.length();
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(bytes);
}

void EngineWithoutLayout(benchmark::State& state) {
  const std::vector<int> paragraphs = ExistingParagraphs();
  QuietHeadless platform;
  test::BookPages pages(Glimmerdeep(), platform);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (int p : paragraphs) bytes += pages.Compose(p);
    state.PauseTiming();
    pages.Clear();
    platform.controls.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(bytes);
}

// Kept a loop of single bytes: the compiler may not turn it into vector instructions.
[[gnu::noinline, gnu::optimize("no-tree-vectorize")]] int CopyByBytes(const std::string& text, char* out) {
  int commands = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    out[i] = c;
    commands += c == '<';
  }
  return commands;
}

// The least a one-pass scanner does: each byte read once, copied into a page buffer, and
// tested for the start of a command.
void FloorByteLoop(benchmark::State& state) {
  const std::vector<std::string> texts = AssembledTexts();
  std::vector<char> out(book::ParagraphTextBuffer::kCapacity);
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(CopyByBytes(text, out.data()));
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(texts));
}

BENCHMARK(EnginePageBuild)->Name("page_build/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorByteLoop)->Name("page_build/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineAssembleOnly)->Name("page_build_parts/assemble")->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineWithoutLayout)->Name("page_build_parts/assemble_and_scan")->Unit(benchmark::kMicrosecond);

}  // namespace
