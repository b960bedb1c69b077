#pragma once
// A paragraph's text as the reader assembles it (every word followed by one blank), each
// character knowing where in the markup it came from, so that what is found in the
// reader's view can be pointed at and quoted in the author's.
#include <string>
#include <string_view>
#include <vector>

#include "compiler/book_model.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {

class AssembledMarkup {
public:
  explicit AssembledMarkup(const ParagraphWords& paragraph);

  std::string_view text() const { return text_; }
  // Where the character at `index` of the text stands in the markup.
  Place PlaceAt(size_t index) const;
  // The markup that characters [begin, end) of the text came from, its white space runs
  // written as single blanks, short enough for a message.
  std::string Quote(size_t begin, size_t end) const;

private:
  std::string_view markup_;
  std::vector<size_t> lineStarts_;  // offset of every line's first byte
  std::string text_;
  std::vector<SourceSpan> sources_;  // per character of text_; a joining blank is empty
};

}  // namespace qf::compiler
