#pragma once
// Checks the book as a whole once its source is read: every command of every paragraph as
// the reader would read it, the numbers they name against the tables, text the reader
// would never show, and whether every page can be reached.
#include <map>
#include <vector>

#include "compiler/book_model.h"
#include "compiler/diagnostics.h"

namespace qf::compiler {

struct BookTables {
  const HeaderSettings& header;
  const std::vector<VariableSpec>& variables;
  const std::vector<PictureSpec>& pictures;
  const std::vector<RestartSpec>& restarts;
  const std::vector<SoundSpec>& sounds;
};

void CheckBook(const BookTables& tables, const std::map<int, ParagraphWords>& paragraphs,
               Diagnostics& diagnostics);

}  // namespace qf::compiler
