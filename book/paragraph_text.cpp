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
  for (int32_t i = entry.first; i < entry.end; ++i) {
    std::string_view word = book.Word(entry.chunk, i);
    if (word.size() + 1 > size_t(kMaxLength - length)) {
      // A damaged range can be wider than an int counts: it reports the most there is.
      const int64_t words = int64_t(entry.end) - int64_t(entry.first);
      reporter.ReportNumber("%d is Too many words", int(std::min<int64_t>(words, INT_MAX)));
      break;
    }
    // A word outside the tables is empty, with no characters behind it to copy.
    std::copy(word.begin(), word.end(), buffer.chars_.data() + length);
    length += int(word.size());
    buffer.chars_[length++] = ' ';
  }
  buffer.chars_[length] = '\0';
  buffer.length_ = length;
}

}  // namespace qf::book
