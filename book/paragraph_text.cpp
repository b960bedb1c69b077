#include "book/paragraph_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace qf::book {

void AssembleParagraphText(const Book& book, int paragraph, ParagraphTextBuffer& buffer,
                           Reporter& reporter) {
  ParagraphEntry entry = book.paragraphs().Entry(paragraph);
  if (entry.chunk == -1) {
    reporter.ReportNumber("Paragraph %d does not exist", paragraph);
    return;
  }
  constexpr int kMaxLength = ParagraphTextBuffer::kCapacity - 1;
  int length = 0;
  const WordPool pool = book.wordPool(entry.chunk);
  const std::span<const uint8_t> offsets = book.wordList(entry.chunk).Offsets(entry.first, entry.end);
  for (int32_t i = entry.first; i < entry.end; ++i) {
    // Room for the word and the blank after it; a full buffer has none even for a blank.
    const int room = kMaxLength - length - 1;
    // A word whose offset lies outside the image reads as empty.
    const size_t k = size_t(i - entry.first) * 2;
    const bool listed = k + 1 < offsets.size();
    const size_t word = room < 0 || !listed ? 0
                        : pool.CopyWord(uint16_t(offsets[k] | offsets[k + 1] << 8), buffer.chars_.data() + length,
                                        size_t(room));
    if (room < 0 || word > size_t(room)) {
      // A damaged range can be wider than an int counts: it reports the most there is.
      const int64_t words = int64_t(entry.end) - int64_t(entry.first);
      reporter.ReportNumber("%d is Too many words", int(std::min<int64_t>(words, INT_MAX)));
      break;
    }
    length += int(word);
    buffer.chars_[length++] = ' ';
  }
  buffer.chars_[length] = '\0';
  buffer.length_ = length;
}

}  // namespace qf::book
