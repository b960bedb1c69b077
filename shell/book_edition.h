#pragma once
// A new edition of the book being read, as an author saves it: whether the reading so far
// still means the same in it.
#include "book/book.h"

namespace qf::shell {

// The same number of variables, each of the same kind with the same number of values: a
// reading's value bytes then name the same things in both.
bool SameVariableShape(const book::Book& before, const book::Book& after);

}  // namespace qf::shell
