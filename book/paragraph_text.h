#pragma once
// Turns a paragraph number into the paragraph's markup text.
#include <array>
#include <string_view>

#include "book/book.h"
#include "book/reporter.h"

namespace qf::book {

// Receives the text of the paragraph being built: at most 5,567 characters and a NUL.
// It keeps its text until the next assembly.
class ParagraphTextBuffer {
public:
  static constexpr int kCapacity = 5568;
  ParagraphTextBuffer() { chars_[0] = '\0'; }

  const char* c_str() const { return chars_.data(); }
  std::string_view view() const { return {chars_.data(), size_t(length_)}; }
  int length() const { return length_; }

private:
  friend void AssembleParagraphText(const Book&, int, ParagraphTextBuffer&, Reporter&);
  std::array<char, kCapacity> chars_{};
  int length_ = 0;
};

// Writes the paragraph's words into `buffer`, each followed by one blank. A paragraph
// that does not exist is reported and leaves the buffer as it was. A text that would
// not fit is reported with its word count and cut after the last whole word that fits.
// The text comes from the book's assembled texts, made with it (AssembleEveryParagraph);
// the report of a cut text is made at every assembly all the same.
void AssembleParagraphText(const Book& book, int paragraph, ParagraphTextBuffer& buffer,
                           Reporter& reporter);

// Every existing paragraph's text, assembled from its words as above, for a book being
// loaded.
AssembledTexts AssembleEveryParagraph(const Book& book);

}  // namespace qf::book
