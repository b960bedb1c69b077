/*
 * Builds a single paragraph of the book in isolation and records what it displays. The bench
 * passes itself to the engine as several of its collaborators, so buttons and messages the page
 * adds are counted here. Build assembles each paragraph's text once, caches it by paragraph
 * number, then clears the display list and the counters before scanning the text. Set and Value
 * read and write the reading's variables directly, so a test can stage a state, build, then
 * inspect.
 */
#include "tests/playthrough/page_bench.h"

#include <algorithm>

#include "book/paragraph_text.h"
#include "book/variables.h"
#include "tests/playthrough/book_session.h"

namespace qf::playthrough {

PageBench::PageBench()
    : reading_(Glimmerdeep()),
      list_(*this),
      random_(*this),
      engine_(reading_, {list_, *this}, *this, random_, *this) {}

void PageBench::Set(int variable, int value) { book::StoreVariableValue(reading_, variable, value); }
int PageBench::Value(int variable) const { return book::VariableValue(reading_, variable); }

void PageBench::Build(int paragraph) {
  // Assembly runs only on the first build of each paragraph; later builds rescan the cached text.
  auto text = texts_.find(paragraph);
  if (text == texts_.end()) {
    book::ParagraphTextBuffer buffer;
    book::AssembleParagraphText(Glimmerdeep(), paragraph, buffer, *this);
    text = texts_.emplace(paragraph, std::string(buffer.view())).first;
  }
  // Cleared before each scan, so the counts and the display list show only this build.
  list_.ClearDisplayList();
  engine_.BeginPage();
  buttons_ = 0;
  messages_ = 0;
  next_ = 0;
  engine_.ScanParagraph(text->second);
}

std::string_view PageBench::Caption(int row) const {
  // buttons_ may exceed kRows. Rows past it stored no caption, so they read as empty.
  if (row < 0 || row >= std::min(buttons_, kRows)) return {};
  return {captions_[size_t(row)].data(), size_t(captionLengths_[size_t(row)])};
}

std::vector<int> PageBench::Pictures() const {
  std::vector<int> pictures;
  for (int i = 0; i < list_.count(); ++i)
    if (list_[i].kind == display::Picture) pictures.push_back(uint16_t(list_[i].index));
  return pictures;
}

std::string PageBench::Text() const {
  std::string text;
  for (int i = 0; i < list_.count(); ++i)
    if (list_[i].kind == display::Text && list_[i].text) text += list_[i].text;
  return text;
}

const script::Hotword* PageBench::HotwordOf(int row) const {
  const script::HotwordTable& hotwords = engine_.hotwords();
  for (int h = 0; h < hotwords.count(); ++h)
    if (hotwords[h].controlId == 5000 + row) return &hotwords[h];
  return nullptr;
}

int PageBench::AddHotwordButton(std::string_view caption) {
  const int row = buttons_++;
  if (row < kRows) {
    // Captions longer than kCaption are cut to that length.
    const size_t length = std::min(caption.size(), size_t(kCaption));
    std::copy_n(caption.begin(), length, captions_[size_t(row)].begin());
    captionLengths_[size_t(row)] = int(length);
  }
  return 5000 + row;
}

int PageBench::AddHotwordPictureButton(int) {
  const int row = buttons_++;
  // A picture button has no text caption, so its stored length is zero.
  if (row < kRows) captionLengths_[size_t(row)] = 0;
  return 5000 + row;
}

}  // namespace qf::playthrough
