#include "shell/book_edition.h"

#include "book/variables.h"

namespace qf::shell {

bool SameVariableShape(const book::Book& before, const book::Book& after) {
  if (before.variableCount() != after.variableCount()) return false;
  for (int v = 0; v < before.variableCount(); ++v)
    if (book::Kind(before, v) != book::Kind(after, v) || book::ValueCount(before, v) != book::ValueCount(after, v))
      return false;
  return true;
}

}  // namespace qf::shell
