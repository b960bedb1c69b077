#pragma once
// The checks of one paragraph: its commands, the numbers they name, the text the reader
// would never show.
#include <set>

#include "compiler/book_checks.h"

namespace qf::compiler {

// Reports the paragraph's faults and returns the paragraphs its links lead to (buttons,
// chances, typed answers and the toolbar's Next and Prev).
std::set<int> CheckParagraph(const ParagraphWords& paragraph, const BookTables& tables,
                             const std::map<int, ParagraphWords>& paragraphs,
                             Diagnostics& diagnostics);

}  // namespace qf::compiler
