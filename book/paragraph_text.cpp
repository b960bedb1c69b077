#include "book/paragraph_text.h"

#include <cstring>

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
      reporter.ReportNumber("%d is Too many words", int(entry.end - entry.first));
      break;
    }
    std::memcpy(buffer.chars_.data() + length, word.data(), word.size());
    length += int(word.size());
    buffer.chars_[length++] = ' ';
  }
  buffer.chars_[length] = '\0';
  buffer.length_ = length;
}

}  // namespace qf::book
