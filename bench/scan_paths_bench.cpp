// The page build's hand-made fast paths, each against the plain loop it stands in for, on
// the embedded book's paragraph texts and words: where the scanner's next mark lies, where
// the layout's next blank lies, and each word copied as a paragraph is assembled. Each
// fast path stays only while its row beats the plain loop's in the same run (bench/run.sh
// prints the pairs).
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "book/byte_scan.h"
#include "book/glimmerdeep/embedded_book.h"
#include "book/paragraph_text.h"
#include "script/mark_search.h"

namespace {

using namespace qf;

const book::Book& Glimmerdeep() {
  static const std::unique_ptr<book::Book> book = book::Book::FromFile(book::EmbeddedBookFile(), nullptr);
  return *book;
}

// Every paragraph's text as the scanner gets it.
const std::vector<std::string_view>& Texts() {
  static const std::vector<std::string_view> texts = [] {
    std::vector<std::string_view> all;
    for (int p = 1; p <= 250; ++p)
      if (Glimmerdeep().assembledTexts().Has(p)) all.push_back(Glimmerdeep().assembledTexts().Text(p));
    return all;
  }();
  return texts;
}

int64_t TextBytes() {
  int64_t bytes = 0;
  for (std::string_view text : Texts()) bytes += int64_t(text.size());
  return bytes;
}

// Every occurrence of `find`'s target in every text, one after the other, each run between
// two of them copied as the scanner gathers a word or a command (the layout measures it).
template <typename Find>
void EveryOccurrence(benchmark::State& state, Find find) {
  std::array<char, book::ParagraphTextBuffer::kCapacity> run;
  for (auto _ : state) {
    for (std::string_view text : Texts()) {
      for (size_t at = 0, next; at < text.size(); at = next + 1) {
        next = find(text, at);
        std::memcpy(run.data(), text.data() + at, next - at);
        benchmark::DoNotOptimize(run.data());
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * TextBytes());
}

#if defined(__SSE2__)
void NextMarkSse2(benchmark::State& state) { EveryOccurrence(state, script::NextMarkSse2); }
#endif
void NextMarkPlain(benchmark::State& state) { EveryOccurrence(state, script::NextMarkPlain); }

void NextBlankWords(benchmark::State& state) {
  EveryOccurrence(state, [](std::string_view text, size_t from) { return book::FindByteWords(text, from, ' '); });
}
void NextBlankPlain(benchmark::State& state) {
  EveryOccurrence(state, [](std::string_view text, size_t from) { return book::FindBytePlain(text, from, ' '); });
}

// Every word of every paragraph copied into a text buffer, as the book's loading
// assembles them.
template <size_t (book::WordPool::*copy)(uint16_t, char*, size_t) const>
void EveryWord(benchmark::State& state) {
  const book::Book& book = Glimmerdeep();
  std::array<char, book::ParagraphTextBuffer::kCapacity> out;
  int64_t bytes = 0;
  for (auto _ : state) {
    for (int p = 1; p <= 250; ++p) {
      const book::ParagraphEntry entry = book.paragraphs().Entry(p);
      if (entry.chunk == -1) continue;
      const book::WordPool pool = book.wordPool(entry.chunk);
      const std::span<const uint8_t> offsets = book.wordList(entry.chunk).Offsets(entry.first, entry.end);
      size_t length = 0;
      for (size_t k = 0; k + 1 < offsets.size(); k += 2) {
        const size_t room = out.size() - 1 - length;
        const size_t word = (pool.*copy)(uint16_t(offsets[k] | offsets[k + 1] << 8), out.data() + length, room);
        if (word > room) break;
        length += word + 1;
        out[length - 1] = ' ';
      }
      bytes += int64_t(length);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(bytes);
}

#if defined(__SSE2__)
BENCHMARK(NextMarkSse2)->Name("fast_path/next_mark_sse2")->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(NextMarkPlain)->Name("fast_path/next_mark_plain")->Unit(benchmark::kMicrosecond);
BENCHMARK(NextBlankWords)->Name("fast_path/next_blank_words")->Unit(benchmark::kMicrosecond);
BENCHMARK(NextBlankPlain)->Name("fast_path/next_blank_plain")->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryWord<&book::WordPool::CopyWordSixteen>)
    ->Name("fast_path/copy_word_sixteen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryWord<&book::WordPool::CopyWordPlain>)->Name("fast_path/copy_word_plain")->Unit(benchmark::kMicrosecond);

}  // namespace
