// A paragraph text of any bytes (cut to 5,567 characters and NUL-terminated, as the
// assembly buffer holds it) scanned against the embedded book's variables into a real
// page on the headless platform, laid out and painted; then one of its hotwords runs,
// and the paragraph it leads to is built the same way. Every control and bitmap the
// pages made must be gone once the next page starts, and the platform must have seen
// no misuse.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "book/paragraph_text.h"
#include "fuzz/engine_pages.h"
#include "fuzz/fuzz_support.h"

namespace {

// Every kind of value in the variables, given once and copied into each input's reading.
const qf::book::Reading& Values() {
  static const qf::book::Reading& values = *[] {
    static qf::book::Reading reading(qf::fuzz::EmbeddedBook());
    qf::fuzz::GiveEveryVariableAValue(reading);
    return &reading;
  }();
  return values;
}

struct Pages {
  explicit Pages(const qf::book::Book& book) : pages(book, reporter, &Values()) {}
  qf::fuzz::CountingReporter reporter;
  qf::fuzz::EnginePages pages;
};

// The hotword to use and what is typed for it, chosen by the input so that the fuzzer
// can steer: by its length among the page's hotwords; for an edit box, its first answer
// when the length is even, else the input's last characters.
int16_t RunOneHotword(qf::fuzz::EnginePages& pages, std::string_view input) {
  const int count = pages.engine.hotwords().count();
  if (count == 0) return 0;
  const std::string_view tail = input.substr(input.size() - std::min<size_t>(input.size(), 19));
  return pages.Use(int(input.size() % size_t(count)), input.size() % 2 != 0, tail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qf::book::Book& book = qf::fuzz::EmbeddedBook();
  // Built afresh for every input in one place, so its large tables are not mapped anew.
  static std::optional<Pages> place;
  qf::fuzz::EnginePages& pages = place.emplace(book).pages;

  std::array<char, qf::book::ParagraphTextBuffer::kCapacity> text{};
  const size_t length = std::min(size, text.size() - 1);
  std::memcpy(text.data(), data, length);
  const std::string_view paragraph(text.data(), length);
  pages.Build(paragraph);

  const int16_t visited = RunOneHotword(pages, paragraph);
  if (book.paragraphs().Exists(visited)) {
    qf::book::ParagraphTextBuffer next;
    qf::book::AssembleParagraphText(book, visited, next, place->reporter);
    pages.Build(next.view());
  }
  pages.CheckLeftClean();
  return 0;
}
