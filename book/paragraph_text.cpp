#include "book/paragraph_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace qf::book {
namespace {

constexpr int kMaxLength = ParagraphTextBuffer::kCapacity - 1;

struct Assembly {
  int length = 0;
  bool cut = false;  // a word did not fit, and the text stops before it
};

// Joins the paragraph's words into `out`, each followed by one blank, as far as they fit.
Assembly AssembleFromWords(const Book& book, const ParagraphEntry& entry,
                           std::array<char, ParagraphTextBuffer::kCapacity>& out) {
  int length = 0;
  const WordPool pool = book.wordPool(entry.chunk);
  const std::span<const uint8_t> offsets = book.wordList(entry.chunk).Offsets(entry.first, entry.end);
  const int64_t words = std::max<int64_t>(int64_t(entry.end) - entry.first, 0);
  const int64_t listed = std::min<int64_t>(words, int64_t(offsets.size() / 2));
  for (int64_t w = 0; w < listed; ++w) {
    // Room for the word and the blank after it; a full buffer has none even for a blank.
    const int room = kMaxLength - length - 1;
    if (room < 0) return {length, true};
    const size_t k = size_t(w) * 2;
    const size_t word = pool.CopyWord(uint16_t(offsets[k] | offsets[k + 1] << 8), out.data() + length, size_t(room));
    if (word > size_t(room)) return {length, true};
    length += int(word);
    out[size_t(length++)] = ' ';
  }
  // A damaged range runs on past its list: each word there reads as empty, and only its
  // blank is added, as many as fit.
  const int64_t rest = words - listed;
  const int blanks = int(std::min<int64_t>(rest, kMaxLength - length));
  std::fill_n(out.data() + length, blanks, ' ');
  return {length + blanks, rest > blanks};
}

// For each paragraph, the first one that takes the same words, or 0 where it is itself the
// first (or does not exist). A damaged table may hold 250 alike: each is looked up in a
// small open-addressed table rather than compared with every one before it.
std::array<int, layout::kParagraphCount + 1> FirstWithSameWords(const Book& book) {
  constexpr size_t kSlots = 512;  // a power of two, twice the paragraphs: short probes
  std::array<ParagraphEntry, layout::kParagraphCount + 1> entries{};
  std::array<int, kSlots> slots{};  // paragraph numbers, 0 for an empty slot
  std::array<int, layout::kParagraphCount + 1> first{};
  for (int paragraph = 1; paragraph <= layout::kParagraphCount; ++paragraph) {
    const ParagraphEntry entry = entries[size_t(paragraph)] = book.paragraphs().Entry(paragraph);
    if (entry.chunk == -1) continue;
    size_t slot = (uint32_t(entry.chunk) * 0x9E3779B1u ^ uint32_t(entry.first) * 0x85EBCA77u ^
                   uint32_t(entry.end) * 0xC2B2AE3Du) % kSlots;
    for (;; slot = (slot + 1) % kSlots) {
      const int other = slots[slot];
      if (other == 0) {
        slots[slot] = paragraph;
        break;
      }
      const ParagraphEntry& seen = entries[size_t(other)];
      if (seen.chunk == entry.chunk && seen.first == entry.first && seen.end == entry.end) {
        first[size_t(paragraph)] = other;
        break;
      }
    }
  }
  return first;
}

void ReportCut(const ParagraphEntry& entry, Reporter& reporter) {
  // A damaged range can be wider than an int counts: it reports the most there is.
  const int64_t words = int64_t(entry.end) - int64_t(entry.first);
  reporter.ReportNumber("%d is Too many words", int(std::min<int64_t>(words, INT_MAX)));
}

}  // namespace

void AssembleParagraphText(const Book& book, int paragraph, ParagraphTextBuffer& buffer,
                           Reporter& reporter) {
  const ParagraphEntry entry = book.paragraphs().Entry(paragraph);
  if (entry.chunk == -1) {
    reporter.ReportNumber("Paragraph %d does not exist", paragraph);
    return;
  }
  // Every paragraph that exists was assembled as the book was loaded.
  const AssembledTexts& texts = book.assembledTexts();
  const std::string_view text = texts.Text(paragraph).substr(0, size_t(kMaxLength));
  std::copy(text.begin(), text.end(), buffer.chars_.begin());  // an empty text may have no data at all
  if (texts.Cut(paragraph)) ReportCut(entry, reporter);
  buffer.chars_[text.size()] = '\0';
  buffer.length_ = int(text.size());
}

AssembledTexts AssembleEveryParagraph(const Book& book) {
  // A damaged table may point many paragraphs at the same words: those are joined once and
  // share their text.
  const std::array<int, layout::kParagraphCount + 1> sameAs = FirstWithSameWords(book);
  int distinct = 0;
  for (int paragraph = 1; paragraph <= layout::kParagraphCount; ++paragraph)
    distinct += book.paragraphs().Exists(paragraph) && sameAs[size_t(paragraph)] == 0;
  AssembledTexts texts;
  // Every distinct text at its longest: the texts are never moved while they are added,
  // and a small book takes room for its few paragraphs only.
  texts.Reserve(size_t(distinct) * ParagraphTextBuffer::kCapacity);
  std::array<char, ParagraphTextBuffer::kCapacity> chars;
  for (int paragraph = 1; paragraph <= layout::kParagraphCount; ++paragraph) {
    const ParagraphEntry entry = book.paragraphs().Entry(paragraph);
    if (entry.chunk == -1) continue;
    if (const int earlier = sameAs[size_t(paragraph)]) {
      texts.AddSame(paragraph, earlier);
      continue;
    }
    const Assembly assembly = AssembleFromWords(book, entry, chars);
    texts.Add(paragraph, std::string_view(chars.data(), size_t(assembly.length)), assembly.cut);
  }
  return texts;
}

}  // namespace qf::book
